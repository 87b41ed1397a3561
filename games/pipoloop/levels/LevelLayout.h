#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/pipoloop/board/PipeDirections.h"

namespace games::pipoloop {

// One tile of a level as its file lays it out.
struct TileLayout {
    std::string type;  // a PipeShapes name
    PipeDirections::Cell cell;
    int rotation = 0;               // quarter turns clockwise from the shape's own openings
    std::vector<int32_t> openings;  // the shape's openings turned by `rotation`, in the file's order
    bool isFixed = false;
    bool isStartNode = false;
    bool isGoalNode = false;
};

// A level's board: its grid (columns by rows) and its tiles, each on a cell of its own.
struct LevelLayout {
    int columns = 0;
    int rows = 0;
    std::vector<TileLayout> tiles;
};

}  // namespace games::pipoloop
