#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/EnabledList.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBinding.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// How long a body stays at rest before it sleeps; Bullet's 2 s keeps landed bodies awake and costly.
constexpr float kTimeToSleep = 0.5f;

// Where two colliders touch, their materials' averages apply (Bullet multiplies them otherwise).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) { return (a->getFriction() + b->getFriction()) * 0.5f; }
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (body && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

// What the pair filter reads of one collision object.
struct Participant {
    int layer = 0;
    const Rigidbody* body = nullptr;
    bool moves = false;
    bool dynamic = false;
    bool trigger = false;

    static Participant Of(const btCollisionObject& object) {
        Participant participant;
        participant.layer = PhysicsObject::LayerOf(object);
        participant.body = PhysicsObject::BodyOf(object);
        const Collider* own = PhysicsObject::OwnCollider(object);
        participant.trigger = own && own->IsTrigger();
        // The binding marks what a character controller carries kinematic.
        participant.moves = participant.body || (own && (own->MovesItself() || object.isKinematicObject()));
        // A trigger, or a collider that moves itself, is never pushed, whatever its body.
        participant.dynamic = participant.body && !participant.body->IsKinematic() && !own;
        return participant;
    }
};

}  // namespace

// Colliders on layers that ignore each other never meet, nor do two that stand still; solids meet
// only where one of them is dynamic.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_.ShouldMeet(*static_cast<btCollisionObject*>(proxy0->m_clientObject),
                                 *static_cast<btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)),
      contacts_(std::make_unique<ContactTracker>(*this)) {
    collides_.fill(~0u);
    // Bullet's combination rules and its time to sleep are global, the same for every world.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gDeactivationTime = kTimeToSleep;
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects keep their boxes until they move; moved ones are updated where they move.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() { assert(bodies_.empty() && "every body leaves the world before the engine ends"); }

void PhysicsWorld::Step(float deltaTime) {
    SyncTransforms();
    for (Rigidbody* body : bodies_) body->BeginStep(deltaTime);
    world_->stepSimulation(deltaTime, 0);
    for (Rigidbody* body : bodies_) body->EndStep();
    contacts_->Gather(*dispatcher_);
    contacts_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody* body : bodies_) body->FollowTransform();
    for (ColliderBinding* binding : polled_) binding->Poll();
    RefreshPending();
}

void PhysicsWorld::RefreshPending() {
    if (pending_.empty()) return;
    // In the order the colliders were enabled, as a sync over all of them would: a body's shapes keep
    // their order.
    std::sort(pending_.begin(), pending_.end(),
              [](const ColliderBinding* a, const ColliderBinding* b) { return a->EnableOrder() < b->EnableOrder(); });
    for (size_t i = 0; i < pending_.size(); ++i) pending_[i]->RefreshQueued();
    pending_.clear();
}

void PhysicsWorld::SetPolled(ColliderBinding& binding, bool polled) {
    if (polled) {
        polled_.push_back(&binding);
    } else {
        std::erase(polled_, &binding);
    }
}

void PhysicsWorld::Forget(ColliderBinding& binding) {
    if (binding.Polled()) std::erase(polled_, &binding);
    std::erase(pending_, &binding);
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* body : bodies_) body->ApplyGravity();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    return ((collides_[static_cast<size_t>(layerA)] >> layerB) & 1u) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
    btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) Refilter(*objects[i]);
}

bool PhysicsWorld::ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const {
    const Participant first = Participant::Of(a);
    const Participant second = Participant::Of(b);
    if (!LayersCollide(first.layer, second.layer)) return false;
    if (first.body && first.body == second.body) return false;
    if (!first.moves && !second.moves) return false;
    if (first.dynamic || second.dynamic) return true;
    return first.trigger || second.trigger;
}

void PhysicsWorld::AddObject(btCollisionObject& object) { world_->addCollisionObject(&object); }

void PhysicsWorld::RemoveObject(btCollisionObject& object) {
    WakeAround(object);
    world_->removeCollisionObject(&object);
}

void PhysicsWorld::Refilter(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&object);
}

void PhysicsWorld::WakeBodiesIn(const btVector3& min, const btVector3& max) {
    WakeCallback wake;
    broadphase_->aabbTest(min, max, wake);
}

void PhysicsWorld::WakeAround(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    btVector3 min;
    btVector3 max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    WakeBodiesIn(min, max);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.CreateBody();
    bodies_.push_back(&body);
    // The colliders below it that moved with another body, or stood alone, move with it now.
    for (Collider* collider : body.GetGameObject().GetComponentsInChildren<Collider>()) {
        if (collider->binding_) collider->binding_->Refresh();
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // The body is no longer active and enabled, so its colliders find another (or none).
    const std::vector<Collider*> carried = body.colliders_;
    for (Collider* collider : carried) collider->binding_->Refresh();
    assert(body.colliders_.empty());
    body.DestroyBody();
    std::erase(bodies_, &body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.enableOrder_ = ++lastEnableOrder_;
    if (collider.MovesItself()) MarkStaleBelow(collider);
    EnabledList<Collider>::Add(collider);
    collider.binding_ = std::make_unique<ColliderBinding>(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    collider.binding_.reset();
    EnabledList<Collider>::Remove(collider);
    if (collider.MovesItself()) MarkStaleBelow(collider);
}

void PhysicsWorld::MarkStaleBelow(const Collider& mover) {
    const Transform& top = mover.GetTransform();
    for (Collider* collider : EnabledList<Collider>::Items()) {
        if (collider != &mover && collider->GetTransform().IsChildOf(top)) collider->binding_->MarkStale();
    }
}

}  // namespace platform
