#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace games::pipoloop {

// On the object named "Tiles" that parents a level's tiles: the grid's size, columns by rows.
class Board : public platform::Component {
public:
    static constexpr const char* kObjectName = "Tiles";

    glm::vec2 mapSize{4.0f, 4.0f};
};

}  // namespace games::pipoloop
