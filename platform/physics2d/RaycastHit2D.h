#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Collider2D;

// What a 2D ray found; no collider when it found nothing. Valid until the objects change.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
