#pragma once

#include <vector>

#include "games/pipoloop/board/Node.h"
#include "games/pipoloop/board/PipeDirections.h"
#include "platform/core/Ref.h"

namespace games::pipoloop {

// The board's grid of nodes, columns by rows; empty cells hold none.
class NodeGraph {
public:
    static constexpr int kMaxSide = 256;

    // A side outside 1..kMaxSide makes the grid empty.
    void Reset(int columns, int rows) {
        const bool usable = columns > 0 && rows > 0 && columns <= kMaxSide && rows <= kMaxSide;
        columns_ = usable ? columns : 0;
        rows_ = usable ? rows : 0;
        cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), nullptr);
    }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    size_t CellCount() const { return cells_.size(); }
    bool Contains(PipeDirections::Cell cell) const {
        return cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_;
    }
    // Null for an empty cell or one outside the grid.
    Node* At(PipeDirections::Cell cell) const { return Contains(cell) ? cells_[Index(cell)].Get() : nullptr; }
    void Set(PipeDirections::Cell cell, Node& node) { cells_[Index(cell)] = &node; }
    const std::vector<platform::Ref<Node>>& Cells() const { return cells_; }
    // The cell's place in Cells(); the cell must lie in the grid.
    size_t Index(PipeDirections::Cell cell) const {
        return static_cast<size_t>(cell.row) * static_cast<size_t>(columns_) + static_cast<size_t>(cell.column);
    }

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<platform::Ref<Node>> cells_;
};

}  // namespace games::pipoloop
