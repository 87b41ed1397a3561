#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "games/pipoloop/levels/LevelLayout.h"

namespace games::pipoloop::testing {

// Finds quarter turns for the tiles of a level that join every goal to the start, written apart from
// the game's own walk so that it can check it. A depth-first search lays one pipe at a time, goal by
// goal: from a loose end of the pipes laid so far it enters the next cell, turns that tile so it
// opens toward the way in (fixed tiles must already), and goes on through each of its other
// openings. Tiles off the pipes keep their turn.
class PipoloopSolver {
public:
    explicit PipoloopSolver(const LevelLayout& level) : level_(level), cellTile_(static_cast<size_t>(level.columns * level.rows), -1) {
        for (size_t index = 0; index < level.tiles.size(); ++index) cellTile_[CellIndex(level.tiles[index].cell)] = static_cast<int>(index);
        for (size_t index = 0; index < level.tiles.size(); ++index) {
            if (level.tiles[index].isGoalNode) goals_.push_back(static_cast<int>(index));
            if (level.tiles[index].isStartNode) start_ = static_cast<int>(index);
        }
    }

    // Quarter turns clockwise per tile, in the level's tile order; nothing when no turns join the goals.
    std::optional<std::vector<int>> Solve() {
        turns_.assign(level_.tiles.size(), kUnlaid);
        if (start_ < 0) return std::nullopt;
        for (int turn : Choices(start_, std::nullopt)) {
            turns_[start_] = turn;
            if (Connect(0)) {
                std::vector<int> taps;
                for (int laid : turns_) taps.push_back(laid == kUnlaid ? 0 : laid);
                return taps;
            }
        }
        return std::nullopt;
    }

private:
    static constexpr int kUnlaid = -1;

    size_t CellIndex(PipeDirections::Cell cell) const { return static_cast<size_t>(cell.row * level_.columns + cell.column); }
    int TileAt(PipeDirections::Cell cell) const {
        if (cell.column < 0 || cell.row < 0 || cell.column >= level_.columns || cell.row >= level_.rows) return -1;
        return cellTile_[CellIndex(cell)];
    }
    // The laid tile's openings; the start's first one only.
    std::vector<int32_t> Openings(int tile, int turn) const {
        std::vector<int32_t> openings;
        for (int32_t code : level_.tiles[tile].openings) openings.push_back(PipeDirections::Turned(code, turn));
        if (tile == start_ && !openings.empty()) openings.resize(1);
        return openings;
    }

    // The tile's distinct turns that open toward `entry` (any turn without one); fixed tiles keep theirs.
    std::vector<int> Choices(int tile, std::optional<int32_t> entry) const {
        std::vector<int> choices;
        std::vector<std::array<bool, 4>> shapes;
        for (int turn = 0; turn < (level_.tiles[tile].isFixed ? 1 : PipeDirections::kCount); ++turn) {
            std::array<bool, 4> shape{};
            for (int32_t code : level_.tiles[tile].openings) shape[PipeDirections::Turned(code, turn)] = true;
            if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) continue;
            shapes.push_back(shape);
            if (!entry || shape[*entry]) choices.push_back(turn);
        }
        return choices;
    }

    // Joins goals from `goal` on, each from a loose end of the pipes laid so far.
    bool Connect(size_t goal) {
        while (goal < goals_.size() && turns_[goals_[goal]] != kUnlaid) ++goal;
        if (goal == goals_.size()) return true;
        for (size_t tile = 0; tile < level_.tiles.size(); ++tile) {
            if (turns_[tile] == kUnlaid) continue;
            for (int32_t exit : Openings(static_cast<int>(tile), turns_[tile])) {
                if (Lay(*PipeDirections::Neighbour(level_.tiles[tile].cell, exit), exit, goal)) return true;
            }
        }
        return false;
    }

    // Enters the cell through its side facing back along `exit`.
    bool Lay(PipeDirections::Cell cell, int32_t exit, size_t goal) {
        const int tile = TileAt(cell);
        if (tile < 0 || turns_[tile] != kUnlaid) return false;
        const int32_t entry = PipeDirections::Opposite(exit);
        for (int turn : Choices(tile, entry)) {
            turns_[tile] = turn;
            if (tile == goals_[goal] && Connect(goal + 1)) return true;
            for (int32_t next : Openings(tile, turn)) {
                if (next != entry && Lay(*PipeDirections::Neighbour(cell, next), next, goal)) return true;
            }
        }
        turns_[tile] = kUnlaid;
        return false;
    }

    const LevelLayout& level_;
    std::vector<int> cellTile_;
    std::vector<int> goals_;
    int start_ = -1;
    std::vector<int> turns_;
};

}  // namespace games::pipoloop::testing
