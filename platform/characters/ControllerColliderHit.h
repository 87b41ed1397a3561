#pragma once

#include <glm/vec3.hpp>

#include "platform/characters/CollisionFlags.h"

namespace platform {

class CharacterController;
class Collider;
class Rigidbody;

// What a character controller's move ran into: the collider (and the body it moves with, if any),
// where and facing which way, the direction and length of the move that did, and whether the
// controller's side, top or bottom touched it.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;
    CollisionFlags collisionFlags = CollisionFlags::None;
};

}  // namespace platform
