#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// What a ray or a cast found; no collider when it found nothing. Valid until the objects change.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    // The triangle of a mesh collider's mesh the ray met (its first index / 3); -1 for other shapes.
    int triangleIndex = -1;

    explicit operator bool() const { return collider != nullptr; }
    // The collider's body; null for a static collider or no hit.
    Rigidbody* GetRigidbody() const;
    // The collider's transform; null for no hit.
    Transform* GetTransform() const;
};

}  // namespace platform
