#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/EngineOwned.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btVector3;

namespace platform {

class Collider;
class ColliderBinding;
class ContactTracker;
class PairFilter;
class Rigidbody;

// The engine's 3D physics world over Bullet: its bodies and colliders, stepped in the engine's fixed
// step after the components' FixedUpdate. A step first brings the world up to date with the scene
// (bodies and static colliders whose transforms were moved, colliders whose values changed: a sync
// refreshes those that told it of a change, and polls those whose values are public fields), then
// simulates, moves the transforms of the bodies that moved, and last dispatches the contact events
// gathered in it. Nothing of the scene runs while Bullet steps, so every operation of the components
// is safe from any hook or callback. The same steps give the same poses: Bullet runs on one thread
// with a fixed step. One world per engine (Physics reaches the running one's).
class PhysicsWorld : public EngineOwned<PhysicsWorld> {
public:
    static constexpr int kLayerCount = 32;
    // How near two colliders count as touching (scene units).
    static constexpr float kContactOffset = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld();

    void Step(float deltaTime);
    // Brings the world up to date with the scene, as a step does first; queries call it.
    void SyncTransforms();

    // In scene units per second squared. A change wakes every body.
    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Layers 0..31; all pairs collide until ignored. Symmetric.
    bool LayersCollide(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    // Whether the pair filter lets two collision objects meet: their layers collide, they are not
    // moved by the same body, one of them moves, and they touch as solids only when one is dynamic.
    bool ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const;

    btDiscreteDynamicsWorld& World() { return *world_; }
    const std::vector<Rigidbody*>& Bodies() const { return bodies_; }

    // Adds a collider's own collision object, and takes it out again.
    void AddObject(btCollisionObject& object);
    void RemoveObject(btCollisionObject& object);
    // Pairs the object anew, after a change of what the pair filter reads of it.
    void Refilter(btCollisionObject& object);
    // Wakes the dynamic bodies whose boxes overlap the box.
    void WakeBodiesIn(const btVector3& min, const btVector3& max);
    void WakeAround(btCollisionObject& object);

private:
    friend class Collider;
    friend class ColliderBinding;
    friend class Rigidbody;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The colliders below one that moves itself look again at the next sync: it came or went.
    void MarkStaleBelow(const Collider& mover);
    // The bindings' side: a refresh at the next sync, whether every sync polls one, and the end of one.
    void QueueRefresh(ColliderBinding& binding) { pending_.push_back(&binding); }
    void SetPolled(ColliderBinding& binding, bool polled);
    void Forget(ColliderBinding& binding);
    void RefreshPending();

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    std::array<uint32_t, kLayerCount> collides_;  // bit b of row a: layers a and b collide
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<ColliderBinding*> pending_;  // to refresh at the next sync
    std::vector<ColliderBinding*> polled_;
    uint64_t lastEnableOrder_ = 0;
};

}  // namespace platform
