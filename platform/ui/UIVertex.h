#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color.h"

namespace platform {

// One corner of a graphic's geometry: position in the graphic's local units, colour, texture coordinate.
struct UIVertex {
    glm::vec3 position{0.0f};
    Color color{1.0f};
    glm::vec2 uv{0.0f};
};

}  // namespace platform
