#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;

// Where two colliders touch, in world units. The normal points from the other collider toward the
// one receiving the event; a negative separation is how deep the shapes overlap.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace platform
