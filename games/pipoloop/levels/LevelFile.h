#pragma once

#include <optional>
#include <string_view>

#include "games/pipoloop/levels/LevelLayout.h"

namespace games::pipoloop {

// The game's level file, a JSON text:
//   { "columns": 4, "rows": 3,
//     "tiles": [ { "type": "corner", "column": 1, "row": 0, "rotation": 1, "openings": [1, 2], "fixed": false }, ... ],
//     "start": [0, 1], "goals": [[3, 1], ...] }
// Each tile's openings are its shape's turned `rotation` quarter turns clockwise (code c becomes
// c + 1 per turn), in any order; the start's first opening is the one its walk follows.
class LevelFile {
public:
    static constexpr int kMaxSide = 64;

    LevelFile() = delete;

    // The layout, or nothing when the level cannot be played (not JSON, no grid, no start tile or a
    // start without openings), with one engine-log line naming `name` and the fault. A tile that is
    // off the board, on a taken cell, of an unknown shape or whose openings disagree with its
    // rotation is skipped with a line naming it; so is a goal on an empty cell.
    static std::optional<LevelLayout> Parse(std::string_view text, std::string_view name);
};

}  // namespace games::pipoloop
