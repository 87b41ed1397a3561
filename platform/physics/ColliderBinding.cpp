/*
 * Keeps one collider's Bullet shape in step with its scene object. A change calls MarkStale, which
 * queues the binding with the world; Refresh then finds the body, describes the shape wanted, and
 * either rebuilds it through Detach and Attach or just moves it with Place, before it applies
 * material and layer. Poll does the same check for values that can change without a call. The
 * description kept in `built_` decides whether a rebuild is due and tells Detach how the shape was
 * attached.
 */
#include "platform/physics/ColliderBinding.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// A carried shape's place in its body moves by rounding as the body moves; smaller moves are that.
constexpr float kPlacementTolerance = 1e-5f;

// Equal, or both not a number, so a value that is not finite does not rebuild the shape every step.
bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameValue(glm::vec3 a, glm::vec3 b) { return SameValue(a.x, b.x) && SameValue(a.y, b.y) && SameValue(a.z, b.z); }

// The tolerance grows with the value: near 0 a coordinate may differ by about 0.00001, at 100 by
// about 0.001. SameValue covers equal infinities and pairs that are not a number, whose difference
// passes no comparison.
bool Near(const Pose& a, const Pose& b) {
    const auto near = [](float x, float y) { return std::abs(x - y) <= kPlacementTolerance * (1.0f + std::abs(x)) || SameValue(x, y); };
    for (int i = 0; i < 3; ++i) {
        if (!near(a.position[i], b.position[i])) return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!near(a.rotation[i], b.rotation[i])) return false;
    }
    return true;
}

bool ValidMaterial(const PhysicMaterial& material) {
    return material.dynamicFriction >= 0.0f && std::isfinite(material.dynamicFriction) && material.bounciness >= 0.0f &&
           std::isfinite(material.bounciness);
}

btTransform TransformOf(const Pose& pose) { return ToBt(pose.rotation, pose.position); }

}  // namespace

ColliderBinding::ColliderBinding(Collider& collider) : collider_(collider) {
    collider_.GetTransform().AddWatcher(*this);
    Refresh();
}

// Detach comes first, because Bullet holds raw pointers to the shape and the object, which would
// dangle once the members are destroyed.
ColliderBinding::~ColliderBinding() {
    Detach();
    collider_.GetTransform().RemoveWatcher(*this);
    PhysicsWorld::Current().Forget(*this);
}

// The body is settled first because the description depends on it. Material and layer follow the
// shape, since they act on the collision object that Attach may just have made.
void ColliderBinding::Refresh() {
    // A body on the collider's own object stays its body until it goes; one further up may change
    // when the object is moved under another parent.
    const bool keepsBody = body_ && body_->body_ && body_->IsActiveAndEnabled() && &body_->GetGameObject() == &collider_.GetGameObject();
    Rigidbody* body = keepsBody ? body_ : FindBody();
    const Built wanted = Describe(body);
    if (body != body_ || !built_ || !Same(*built_, wanted)) {
        Detach();
        Attach(body, wanted);
    } else {
        Place();
    }
    ApplyMaterial();
    ApplyLayer();
    // Taken on every refresh, so that Poll compares with the values last applied.
    seen_ = Look();
    stale_ = false;
    // Its transform tells of the next move only once its pose was computed since the last one.
    collider_.GetTransform().LocalToWorldMatrix();
    // Worked out again each time, because setting or clearing a material can change the answer;
    // the world hears of it only when it does.
    const bool polled = collider_.ReadsPublicFields() || collider_.SharedMaterial();
    if (polled != polled_) {
        polled_ = polled;
        PhysicsWorld::Current().SetPolled(*this, polled);
    }
}

// A direct Refresh may have cleared `stale_` since the binding was queued; the entry then does
// nothing.
void ColliderBinding::RefreshQueued() {
    queued_ = false;
    if (stale_) Refresh();
}

void ColliderBinding::Poll() {
    if (stale_) return;  // the refresh applies everything
    if (!Same(seen_, Look())) {
        MarkStale();
        return;
    }
    // A material set or taken away marks it stale; only the values of one that is set may change unseen.
    if (collider_.SharedMaterial()) ApplyMaterial();
}

// Several changes before a sync leave a single entry in the queue. A direct Refresh does not clear
// `queued_`, as the entry is still in the world's list.
void ColliderBinding::MarkStale() {
    stale_ = true;
    if (queued_) return;
    queued_ = true;
    PhysicsWorld::Current().QueueRefresh(*this);
}

ColliderBinding::Seen ColliderBinding::Look() const { return Seen{collider_.Parameters(), collider_.LocalCenter()}; }

// Through the world's bodies rather than every component up the tree: most scenes hold far fewer
// bodies than components.
Rigidbody* ColliderBinding::FindBody() const {
    const std::vector<Rigidbody*>& bodies = PhysicsWorld::Current().Bodies();
    if (bodies.empty()) return nullptr;
    // Climbing is the outer loop, so the nearest body wins even when one further up comes earlier
    // in the world's list.
    for (const Transform* at = &collider_.GetTransform(); at; at = at->Parent()) {
        for (Rigidbody* body : bodies) {
            if (&body->GetGameObject() == &at->GetGameObject() && body->body_ && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

// The search starts at the parent, so a mover on the collider's own object does not count.
bool ColliderBinding::UnderMover() const {
    for (const Transform* at = collider_.GetTransform().Parent(); at; at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            auto* mover = dynamic_cast<Collider*>(component.get());
            if (mover && mover->MovesItself() && mover->IsActiveAndEnabled()) return true;
        }
    }
    return false;
}

ColliderBinding::Built ColliderBinding::Describe(const Rigidbody* body) const {
    Built built;
    built.parameters = collider_.Parameters();
    built.scale = collider_.GetTransform().LossyScale();
    built.isTrigger = collider_.IsTrigger();
    // Switching a body between dynamic and kinematic changes this flag, and with it the
    // description, so the shape is rebuilt.
    built.convex = body && !body->IsKinematic();
    // A trigger cannot join the compound: Bullet switches contact response off for a whole
    // collision object, not for one child shape.
    built.carried = body && !collider_.IsTrigger() && !collider_.MovesItself();
    built.movedByMover = !body && !collider_.MovesItself() && UnderMover();
    return built;
}

// The description and the body are recorded before the shape is made. A collider whose values make
// no shape therefore still belongs to its body, and is not tried and logged again until something
// in the description changes.
void ColliderBinding::Attach(Rigidbody* body, const Built& wanted) {
    built_ = wanted;
    body_ = body;
    if (body_) body_->colliders_.push_back(&collider_);
    shape_ = collider_.MakeShape(wanted.scale, wanted.convex);
    if (!shape_) return;  // the collider's values make no shape: it takes no part
    shape_->setUserPointer(&collider_);
    // Forgets what was applied before, so that ApplyMaterial writes to the new carrier even when
    // the material is the same.
    material_.reset();
    if (wanted.carried) {
        placed_ = PlacementInBody();
        body_->AddShape(*shape_, TransformOf(placed_));
        return;
    }
    own_ = std::make_unique<btCollisionObject>();
    own_->setCollisionShape(shape_.get());
    PhysicsObject::MarkCollider(*own_, collider_);
    // What a character controller carries moves with it, as a kinematic object would.
    const bool moves = body_ || collider_.MovesItself() || wanted.movedByMover;
    int flags = moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (wanted.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    own_->setCollisionFlags(flags);
    // Static ones rest, so Bullet skips their pairs with resting bodies.
    own_->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    placed_ = WorldPlacement();
    // Bullet gets a default pose instead of values that are not finite. `placed_` keeps the real
    // one, so a finite pose later differs from it and Place moves the object there.
    own_->setWorldTransform(TransformOf(placed_.IsFinite() ? placed_ : Pose{}));
    if (!placed_.IsFinite()) {
        EngineLog::Error("Collider on '" + collider_.GetGameObject().Name() +
                         "': the transform is not finite; the collider stands at the origin");
    }
    // Recorded before the object is added, so the ApplyLayer that follows in Refresh sees no
    // change and does not filter the object a second time.
    layer_ = collider_.GetGameObject().Layer();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.AddObject(*own_);
    world.WakeAround(*own_);
}

// Undoes Attach, and does nothing when nothing is attached. The shape leaves the world or the
// compound before it is freed. A body in `body_` must still exist here, as its shape and its
// collider list are both changed.
void ColliderBinding::Detach() {
    if (own_) {
        PhysicsWorld::Current().RemoveObject(*own_);
        own_.reset();
    } else if (shape_ && built_ && built_->carried) {
        body_->RemoveShape(*shape_);
    }
    if (body_) std::erase(body_->colliders_, &collider_);
    shape_.reset();
    built_.reset();
    body_ = nullptr;
}

void ColliderBinding::Place() {
    if (!shape_) return;
    if (built_->carried) {
        const Pose local = PlacementInBody();
        // Compared with the pose last given to the body, not the last one seen, so small drifts
        // add up until they pass the tolerance and are applied.
        if (Near(local, placed_) || !local.IsFinite()) return;
        placed_ = local;
        body_->MoveShape(*shape_, TransformOf(local));
        return;
    }
    const Pose world = WorldPlacement();
    if (world.Same(placed_)) return;
    // Remembered even when it is not finite: the object then stays where it was, and moves again
    // once a finite pose arrives.
    placed_ = world;
    if (!world.IsFinite()) return;
    PhysicsWorld& physics = PhysicsWorld::Current();
    if (!body_) physics.WakeAround(*own_);  // what rested on it
    own_->setWorldTransform(TransformOf(world));
    // setWorldTransform leaves the box stored in the broad phase behind, and queries and pair
    // finding go by that box.
    physics.World().updateSingleAabb(own_.get());
    // Called again for the neighbours at the new place, as the first call came before the move.
    if (!body_) physics.WakeAround(*own_);
}

void ColliderBinding::ApplyMaterial() {
    if (!shape_) return;
    PhysicMaterial material = collider_.SharedMaterial() ? *collider_.SharedMaterial() : PhysicMaterial{};
    // After an invalid material the default is what `material_` holds, so this test also matches
    // while the material stays invalid, and the error is not logged on every poll.
    if (material_ && (*material_ == material || (!ValidMaterial(material) && *material_ == PhysicMaterial{}))) return;
    if (!ValidMaterial(material)) {
        EngineLog::Error("Collider on '" + collider_.GetGameObject().Name() +
                         "': the material's friction and bounciness must be finite and not negative; the default material is used");
        material = PhysicMaterial{};
    }
    material_ = material;
    // A body's solid colliders share the material of its first one.
    btCollisionObject* carrier = own_.get();
    // A carried collider has no object of its own, so the compound's first child writes to the
    // body. A later child records its material and changes nothing in Bullet.
    if (!carrier && body_->compound_->getNumChildShapes() > 0 && body_->compound_->getChildShape(0) == shape_.get()) {
        carrier = body_->body_.get();
    }
    if (!carrier) return;
    carrier->setFriction(material.dynamicFriction);
    carrier->setRestitution(material.bounciness);
}

void ColliderBinding::ApplyLayer() {
    const int layer = collider_.GetGameObject().Layer();
    if (layer == layer_) return;
    layer_ = layer;
    if (own_) PhysicsWorld::Current().Refilter(*own_);
}

// The pose carries no scale, since MakeShape has already built the shape at world size.
Pose ColliderBinding::WorldPlacement() const {
    const Transform& transform = collider_.GetTransform();
    return Pose{transform.TransformPoint(collider_.LocalCenter()), transform.Rotation()};
}

// Takes the body's position and rotation off the world pose. With the body at (10, 0, 0), turned
// 90 degrees about y, a shape at (10, 0, 2) stands at (-2, 0, 0) in the body.
Pose ColliderBinding::PlacementInBody() const {
    const Pose world = WorldPlacement();
    const Transform& carrier = body_->GetTransform();
    const glm::quat unturn = glm::inverse(carrier.Rotation());
    return Pose{unturn * (world.position - carrier.Position()), glm::normalize(unturn * world.rotation)};
}

// Decides what forces a rebuild: a field added to Built but not compared here would change without
// effect on the shape.
bool ColliderBinding::Same(const Built& a, const Built& b) {
    return SameParameters(a.parameters, b.parameters) && SameValue(a.scale, b.scale) && a.isTrigger == b.isTrigger &&
           a.convex == b.convex && a.carried == b.carried && a.movedByMover == b.movedByMover;
}

bool ColliderBinding::Same(const Seen& a, const Seen& b) {
    return SameParameters(a.parameters, b.parameters) && SameValue(a.center, b.center);
}

// The struct's own == would find a value that is not a number different from itself, and so
// rebuild at every refresh.
bool ColliderBinding::SameParameters(const Collider::ShapeParameters& p, const Collider::ShapeParameters& q) {
    return SameValue(p.size, q.size) && SameValue(p.radius, q.radius) && SameValue(p.height, q.height) && p.direction == q.direction &&
           p.convex == q.convex && p.revision == q.revision;
}

}  // namespace platform
