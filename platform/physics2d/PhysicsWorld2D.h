#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineOwned.h"
#include "platform/physics2d/LayerCollisionMatrix.h"

class b2Body;
class b2World;
struct b2AABB;

namespace platform {

class Collider2D;
class ContactTracker2D;
class LayerContactFilter;
class Rigidbody2D;
struct WorldScale2D;

// The engine's 2D physics world over Box2D: its bodies and colliders, stepped in the engine's fixed
// step after the components' FixedUpdate. A step first brings the world up to date with the scene
// (bodies and static colliders whose transforms were moved, colliders whose values changed), then
// simulates, moves the transforms of the bodies that moved, and last dispatches the contact events
// gathered in it. Nothing of the scene runs while Box2D steps, so every operation of the components
// is safe from any hook or callback. One world per engine (Physics2D reaches the running one's).
class PhysicsWorld2D : public EngineOwned<PhysicsWorld2D> {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();

    void Step(float deltaTime);
    // After the fixed steps of a frame: bodies that interpolate are shown `alpha` (0..1) of the way
    // from their pose before the last step to their pose after it.
    void Interpolate(float alpha);
    // Brings the world up to date with the scene, as a step does first; queries call it.
    void SyncTransforms();

    // In scene units per second squared.
    glm::vec2 Gravity() const { return gravity_; }
    void SetGravity(glm::vec2 gravity);
    float UnitsPerMeter() const { return unitsPerMeter_; }
    void SetUnitsPerMeter(float unitsPerMeter);
    WorldScale2D Scale() const;
    const LayerCollisionMatrix& Layers() const { return layers_; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);

    b2World& World() { return *world_; }
    const std::vector<Rigidbody2D*>& Bodies() const { return bodies_; }

    // Wakes the dynamic bodies touching `body` or overlapping its shapes, after it moved or changed.
    void WakeAround(b2Body& body);
    // Wakes the dynamic bodies whose shapes overlap the box (metres).
    void WakeBodiesIn(const b2AABB& box);

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Every fixture's contacts are filtered again, as after a change of the layer matrix.
    void RefilterAll();

    // Before the world, which starts with them.
    float unitsPerMeter_ = 1.0f;
    glm::vec2 gravity_{0.0f, -9.81f};
    LayerCollisionMatrix layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker2D> contacts_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::vector<Rigidbody2D*> bodies_;
    uint64_t lastEnableOrder_ = 0;
};

}  // namespace platform
