#pragma once

#include <glm/vec2.hpp>

namespace platform {

// Where two 2D colliders touch, in world units. The normal points from the other collider toward
// the one receiving the event; a negative separation is how deep the shapes overlap.
struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float separation = 0.0f;
};

}  // namespace platform
