#pragma once

#include <cstdint>
#include <vector>

#include "games/pipoloop/board/PipeDirections.h"
#include "platform/core/Component.h"

namespace games::pipoloop {

// A tile's place in the pipe graph: its cell and its openings (direction codes, PipeDirections).
class Node : public platform::Component {
public:
    std::vector<int32_t> connections;
    int32_t directions = PipeDirections::kCount;
    // The code through which the connection walk entered this node; kNotEntered before it has.
    int32_t parentPoint = PipeDirections::kNotEntered;
    int column = 0;
    int row = 0;
    bool isStartNode = false;
    bool isGoalNode = false;
    bool connected = false;

    // A quarter turn clockwise: each opening c becomes (c + 1) mod directions.
    void Rotate();

    PipeDirections::Cell GetCell() const { return {column, row}; }
};

}  // namespace games::pipoloop
