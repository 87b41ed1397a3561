#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "platform/physics/ContactPoint.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two solid colliders, as one of the two objects sees it. Valid during the
// callback that receives it.
struct Collision {
    Collider* collider = nullptr;            // the other object's collider
    Rigidbody* rigidbody = nullptr;          // the other collider's body; null for a static collider
    std::span<const ContactPoint> contacts;  // empty once the colliders have parted
    // The other body's velocity less the receiving body's (a static collider stands still): on
    // entering, as the two came together; later, as they move now.
    glm::vec3 relativeVelocity{0.0f};
    // The impulse the step spent pushing them apart, on the receiving collider.
    glm::vec3 impulse{0.0f};

    // The other object.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
};

}  // namespace platform
