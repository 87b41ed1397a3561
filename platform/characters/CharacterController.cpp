/*
 * Moves an upright capsule through the world and shifts the object's transform by the same amount.
 * Move takes fresh settings and a collision query from the current fields, lets CharacterMotion
 * find the path, and afterwards reports the contacts to the object's hit handlers. SimpleMove adds
 * gravity on top, with a fall velocity it keeps between calls. Collision flags and velocity
 * describe the last accepted move until the next one or until the controller is disabled.
 */
#include "platform/characters/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/characters/IControllerColliderHitHandler.h"
#include "platform/characters/PhysicsCharacterQuery.h"
#include "platform/core/GameObject.h"
#include "platform/core/HandlerNotify.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/EngineLog.h"

namespace platform {

namespace {

constexpr int kLayerCount = 32;

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The capsule stays round under uneven scale, so the larger of the two horizontal scales counts;
// mirroring is ignored.
float SideScale(glm::vec3 scale) { return std::max(std::abs(scale.x), std::abs(scale.z)); }

}  // namespace

CharacterCapsule CharacterController::WorldCapsule() const {
    return CharacterCapsule{GetTransform().TransformPoint(center), WorldRadius(), WorldHeight()};
}

float CharacterController::WorldRadius() const { return radius * SideScale(GetTransform().LossyScale()); }

// Never lower than a sphere of the same radius. With height 2, radius 0.5 and scale (3, 1, 1) the
// radius is 1.5 and the height becomes 3 instead of 2.
float CharacterController::WorldHeight() const { return std::max(height * std::abs(GetTransform().LossyScale().y), 2.0f * WorldRadius()); }

Bounds CharacterController::LocalBounds() const {
    const float reach = std::abs(radius);
    return Bounds{center, glm::vec3(reach, std::max(std::abs(height) * 0.5f, reach), reach)};
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(glm::vec3 scale, bool /*convex*/) const {
    return CapsuleCollider::MakeCapsule(radius * SideScale(scale), height * std::abs(scale.y), 1);
}

void CharacterController::OnDisable() {
    // Leaving the world wakes the bodies around the capsule, its own object's too: that one sleeps on.
    Rigidbody* body = GetComponent<Rigidbody>();
    // Has to be read before Collider::OnDisable, which wakes the body.
    const bool asleep = body && body->IsActiveAndEnabled() && body->IsSleeping();
    Collider::OnDisable();
    if (asleep) body->Sleep();
    collisionFlags_ = CollisionFlags::None;
    velocity_ = glm::vec3(0.0f);
    fallVelocity_ = glm::vec3(0.0f);
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    if (!CanMove(motion)) return CollisionFlags::None;
    const CharacterMoveSettings settings = Settings();
    const PhysicsCharacterQuery query(*this, CollisionMask(), penetrations_);
    const CharacterMotion mover(query, settings);
    Transform& transform = GetTransform();
    // The move is worked out for the capsule's centre, and only the difference is applied to the
    // transform, so an offset or scaled center needs no converting back.
    const glm::vec3 start = WorldCapsule().center;
    glm::vec3 center = start;
    contacts_.clear();
    if (enableOverlapRecovery) mover.Recover(center);
    // A motion below minMoveDistance keeps the flags of the previous move and adds no contacts,
    // though overlap recovery may still have shifted the capsule.
    if (glm::length(motion) >= minMoveDistance) collisionFlags_ = mover.Move(center, motion, IsGrounded(), contacts_);
    transform.SetPosition(transform.Position() + (center - start));
    const float deltaTime = Time::DeltaTime();
    // Measured from the distance really covered, recovery included: a motion of 0.1 stopped at
    // 0.04 in a 0.02 second frame gives 2, not 5.
    velocity_ = deltaTime > 0.0f ? (center - start) / deltaTime : glm::vec3(0.0f);
    KeepBodyAsleep();
    TellHits();
    return collisionFlags_;
}

bool CharacterController::SimpleMove(glm::vec3 speed) {
    // Tested here as well as in Move, so that a refused call does not let the fall velocity grow.
    if (!CanMove(speed)) return false;
    const float deltaTime = Time::DeltaTime();
    // On the ground the fall starts again from zero, yet one frame of gravity is still added below
    // and presses the capsule down. In the air it adds up: with gravity -10 and 0.1 second frames
    // the velocity is -1, then -2. The y of speed is ignored.
    if (IsGrounded()) fallVelocity_ = glm::vec3(0.0f);
    fallVelocity_ += Physics::Gravity() * deltaTime;
    Move((glm::vec3(speed.x, 0.0f, speed.z) + fallVelocity_) * deltaTime);
    return IsGrounded();
}

// Size checks of the form !(x > 0) also catch NaN, which fails every comparison.
bool CharacterController::CanMove(glm::vec3 motion) {
    const char* refusal = nullptr;
    if (!IsActiveAndEnabled()) {
        refusal = "the controller is not active and enabled";
    } else if (moving_) {
        refusal = "a move was asked from the hit callback of a move";
    } else if (!Finite(motion)) {
        refusal = "the motion is not finite";
    } else if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(height) || !std::isfinite(slopeLimit) ||
               !(stepOffset >= 0.0f) || !(skinWidth >= 0.0f) || !std::isfinite(stepOffset + skinWidth + minMoveDistance)) {
        refusal = "its radius must be above zero and its sizes, slope limit, step offset and skin width finite and not negative";
    }
    // Each reason once while it lasts, not once a frame.
    if (refusal && refusal != lastRefusal_) {
        EngineLog::Error(fmt::format("CharacterController on '{}': {}; it does not move", GetGameObject().Name(), refusal));
    }
    // Storing null on success lets the same reason be logged again if it comes back later. The
    // comparison above is between pointers, which works because each reason is one literal in one
    // place.
    lastRefusal_ = refusal;
    return refusal == nullptr;
}

CharacterMoveSettings CharacterController::Settings() const {
    const float worldHeight = WorldHeight();
    // A step offset above the capsule's height is cut to that height.
    return CharacterMoveSettings{WorldRadius(), worldHeight, std::clamp(slopeLimit, 0.0f, 180.0f), std::min(stepOffset, worldHeight),
                                 skinWidth};
}

int CharacterController::CollisionMask() const {
    const int layer = GetGameObject().Layer();
    int mask = 0;
    for (int other = 0; other < kLayerCount; ++other) {
        // One bit per layer: if layer 3 is ignored, bit 3 (value 8) stays clear.
        if (!Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1 << other;
    }
    return mask;
}

void CharacterController::KeepBodyAsleep() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    // Kinematic and disabled bodies are left as they are.
    if (body && body->IsActiveAndEnabled() && !body->IsKinematic()) body->Sleep();
}

void CharacterController::TellHits() {
    if (contacts_.empty()) return;
    // Makes CanMove refuse a move asked for by a handler; such a move would clear contacts_ while
    // this loop is walking it.
    moving_ = true;
    for (const CharacterContact& contact : contacts_) {
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = contact.hit.collider;
        // A contact may come without a collider, and then the hit has no rigidbody either.
        hit.rigidbody = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
        hit.point = contact.hit.point;
        hit.normal = contact.hit.normal;
        hit.moveDirection = contact.moveDirection;
        hit.moveLength = contact.moveLength;
        hit.collisionFlags = contact.part;
        NotifyHandlers<IControllerColliderHitHandler>(
            GetGameObject(), "OnControllerColliderHit",
            [&](IControllerColliderHitHandler& handler) { handler.OnControllerColliderHit(hit); });
    }
    moving_ = false;
}

}  // namespace platform
