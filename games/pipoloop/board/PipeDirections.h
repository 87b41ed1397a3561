#pragma once

#include <cstdint>
#include <optional>

namespace games::pipoloop {

// A pipe opening is a direction code: 0 the next column, 1 the next row, 2 the previous column,
// 3 the previous row. Columns run right and rows run down the screen, so code + 1 is a quarter turn
// clockwise.
namespace PipeDirections {

constexpr int32_t kCount = 4;
// The walk's mark on a node it has not entered.
constexpr int32_t kNotEntered = 10;

constexpr bool IsValid(int32_t code) { return code >= 0 && code < kCount; }
constexpr int32_t Opposite(int32_t code) { return (code + 2) % kCount; }
// The code after `turns` quarter turns clockwise.
constexpr int32_t Turned(int32_t code, int32_t turns) { return (code + turns) % kCount; }

struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cell one step from `cell` in that direction, without bounds; nothing for a code outside 0..3.
constexpr std::optional<Cell> Neighbour(Cell cell, int32_t code) {
    switch (code) {
        case 0:
            return Cell{cell.column + 1, cell.row};
        case 1:
            return Cell{cell.column, cell.row + 1};
        case 2:
            return Cell{cell.column - 1, cell.row};
        case 3:
            return Cell{cell.column, cell.row - 1};
        default:
            return std::nullopt;
    }
}

}  // namespace PipeDirections

}  // namespace games::pipoloop
