#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "platform/physics2d/ContactPoint2D.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A contact between two solid 2D colliders, as one of the two objects sees it. Valid during the
// callback that receives it.
struct Collision2D {
    Collider2D* collider = nullptr;            // the other object's collider
    Collider2D* otherCollider = nullptr;       // the receiving object's own collider
    Rigidbody2D* rigidbody = nullptr;          // the other collider's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;     // the receiving collider's body
    std::span<const ContactPoint2D> contacts;  // empty once the colliders have parted
    // The other body's velocity less the receiving body's (a static collider stands still): on
    // entering, as the two came together; later, as they move now.
    glm::vec2 relativeVelocity{0.0f};

    // The other object.
    GameObject& GetGameObject() const;
};

}  // namespace platform
