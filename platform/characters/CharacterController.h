#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/characters/CharacterMotion.h"
#include "platform/characters/CollisionFlags.h"
#include "platform/characters/ControllerColliderHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace platform {

// An upright capsule that walks: Move slides it along what it runs into (collide and slide),
// climbs steps up to `stepOffset` high and slopes up to `slopeLimit` degrees, and stays `skinWidth`
// off the surfaces it touches; SimpleMove walks it at a speed and lets it fall with the world's
// gravity. It is a collider of the physics world: rays and casts find it, bodies bump into it, and
// the triggers it is moved into raise their events as for a kinematic body. It collides with the
// solid colliders of the layers its own layer meets, not with triggers. After each move the
// components of its object that are IControllerColliderHitHandlers hear of what it ran into. With
// enableOverlapRecovery, a move first pushes it out of what it overlaps. A dynamic Rigidbody on its
// object sleeps: the controller moves the object. Sizes are in its object's local units (the scale
// of the object's y axis scales the height, the larger of the other two the radius); a move with
// sizes that make no capsule or a motion that is not finite is refused with a log line.
class CharacterController : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    // Shorter moves leave it where it is.
    float minMoveDistance = 0.001f;
    bool enableOverlapRecovery = true;

    // Moves by `motion` (world units) and tells which parts of the capsule touched something.
    CollisionFlags Move(glm::vec3 motion);
    // Walks at `speed` (units per second; its y is ignored) for the frame time, falling under
    // gravity while it is off the ground; whether it is grounded after the move.
    bool SimpleMove(glm::vec3 speed);

    // Its bottom touched walkable ground in the last move.
    bool IsGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags GetCollisionFlags() const { return collisionFlags_; }
    // How fast the last move carried it, in units per second of the frame time.
    glm::vec3 Velocity() const { return velocity_; }
    // The capsule in world space.
    CharacterCapsule WorldCapsule() const;
    float WorldRadius() const;
    float WorldHeight() const;

    bool MovesItself() const override { return true; }
    void OnDisable() override;

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec3(0.0f), radius, height, 1}; }
    glm::vec3 LocalCenter() const override { return center; }
    Bounds LocalBounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convex) const override;

private:
    bool CanMove(glm::vec3 motion);
    CharacterMoveSettings Settings() const;
    int CollisionMask() const;
    void TellHits();
    void KeepBodyAsleep() const;

    CollisionFlags collisionFlags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    glm::vec3 fallVelocity_{0.0f};  // SimpleMove's, from gravity
    std::vector<CharacterContact> contacts_;
    std::vector<Penetration> penetrations_;
    bool moving_ = false;
    const char* lastRefusal_ = nullptr;  // logged; cleared by a move that is made
};

}  // namespace platform
