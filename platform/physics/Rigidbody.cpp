/*
 * Ties a component to a Bullet body: settings are kept in the fields, those Bullet needs are
 * passed on while body_ exists, and CreateBody builds the body from them. A transform moved by
 * code reaches the body through FollowTransform; around a simulation step, BeginStep records the
 * start pose and turns pending moves into velocities, and EndStep writes the result to the
 * transform. shownPose_ joins the two paths, as it tells a transform moved by code from one the
 * step placed. The step and shape methods use body_ without a check, so CreateBody must have run.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBinding.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// 0 on the frozen axes, 1 on the free ones.
btVector3 AxisFactors(unsigned constraints, unsigned x, unsigned y, unsigned z) {
    // FreezePositionX with FreezePositionZ is 2 | 8 = 10, which tested against the bits for x, y
    // and z gives (0, 1, 0).
    const auto free = [constraints](unsigned axis) { return (constraints & axis) != 0 ? 0.0f : 1.0f; };
    return btVector3(free(x), free(y), free(z));
}

Pose PoseOf(const btTransform& transform) { return Pose{ToGlm(transform.getOrigin()), ToGlm(transform.getRotation())}; }

btTransform TransformOf(const Pose& pose) { return ToBt(pose.rotation, pose.position); }

// Identity but for rounding.
bool NearIdentity(const btTransform& transform) {
    constexpr float kTolerance = 1e-6f;
    const btMatrix3x3& basis = transform.getBasis();
    for (int row = 0; row < 3; ++row) {
        // One index serves the basis row and the origin's coordinate of the same number. An offset
        // of 0.001 along y fails at row 1, so such a shape stays inside the compound.
        if (!(basis[row] - btMatrix3x3::getIdentity()[row]).fuzzyZero() || std::abs(transform.getOrigin()[row]) > kTolerance) return false;
    }
    return true;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().RemoveBody(*this); }

bool Rigidbody::Refuse(float value, bool valid, const char* operation) const {
    if (valid) return false;
    EngineLog::Error(
        fmt::format("Rigidbody.{} on '{}': {} is refused; the value stays as it was", operation, GetGameObject().Name(), value));
    return true;
}

bool Rigidbody::RefuseVector(glm::vec3 value, const char* operation) const {
    if (Finite(value)) return false;
    EngineLog::Error(fmt::format("Rigidbody.{} on '{}': the value is not finite; it is refused", operation, GetGameObject().Name()));
    return true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    if (body_) velocity_ = Velocity();
    isKinematic_ = kinematic;
    if (!body_) return;
    // Its colliders' shapes follow its kind: convex while it is dynamic.
    for (Collider* collider : colliders_) collider->binding_->MarkStale();
    btDiscreteDynamicsWorld& world = PhysicsWorld::Current().World();
    // Bullet chooses the collision group when a body is added, so the body leaves the world before
    // its kind changes and comes back once its flags and mass are set.
    world.removeRigidBody(body_.get());
    if (kinematic) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    UpdateMass();
    world.addRigidBody(body_.get());
    // Runs after UpdateMass because Bullet turns the acceleration into a force with the mass the
    // body has at the time of the call.
    ApplyGravity();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyGravity();
}

void Rigidbody::SetMass(float mass) {
    if (Refuse(mass, mass > 0.0f && std::isfinite(mass), "SetMass")) return;
    mass_ = mass;
    UpdateMass();
}

void Rigidbody::SetDrag(float drag) {
    // Nothing is passed to Bullet: BeginStep applies the drag itself, so a new value counts from
    // the next step.
    if (!Refuse(drag, drag >= 0.0f && std::isfinite(drag), "SetDrag")) drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!Refuse(drag, drag >= 0.0f && std::isfinite(drag), "SetAngularDrag")) angularDrag_ = drag;
}

void Rigidbody::SetConstraints(unsigned constraints) {
    constraints_ = constraints;
    ApplyConstraints();
}

glm::vec3 Rigidbody::Velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (RefuseVector(velocity, "SetVelocity")) return;
    velocity_ = velocity;
    if (!body_ || isKinematic_) return;
    // Bullet weighs impulses by the linear factor but takes a set velocity as it is, so the frozen
    // axes are cleared here by hand.
    body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
    // Bullet does not move a sleeping body, so the new velocity would lie idle until something
    // else woke it.
    body_->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    if (RefuseVector(radiansPerSecond, "SetAngularVelocity")) return;
    angularVelocity_ = radiansPerSecond;
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
    body_->activate(true);
}

glm::vec3 Rigidbody::Position() const { return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : GetTransform().Position(); }

glm::quat Rigidbody::Rotation() const { return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : GetTransform().Rotation(); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (RefuseVector(force, "AddForce") || !body_ || isKinematic_) return;
    const btVector3 value = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: an acceleration
            // of 5 on a mass of 2 goes in as 10 and comes out as 5.
            body_->applyCentralForce(value * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + value * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (RefuseVector(torque, "AddTorque") || !body_ || isKinematic_) return;
    const btVector3 value = ToBt(torque);
    // Of a change of angular velocity, the torque that makes it: the inertia times the change.
    const auto inertiaTimes = [&](const btVector3& change) { return body_->getInvInertiaTensorWorld().inverse() * change; };
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // The turning counterpart of mass times acceleration, with the world-space inertia at
            // the body's present rotation: about an axis with inertia 0.4, a change of 5 needs a
            // torque of 2.
            body_->applyTorque(inertiaTimes(value));
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + value * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(glm::vec3 position) {
    if (RefuseVector(position, "MovePosition")) return;
    // With a body the target waits for BeginStep, and a second call before then replaces the
    // first; without one there is no step to wait for, so the transform moves at once.
    if (body_) {
        pendingPosition_ = position;
    } else {
        GetTransform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    // A zero quaternion names no turn, and glm would normalize it to identity, so it is caught
    // before that.
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) || !std::isfinite(rotation.w) ||
        glm::length(rotation) == 0.0f) {
        EngineLog::Error("Rigidbody.MoveRotation on '" + GetGameObject().Name() + "': the rotation is not a finite turn; the body stays");
        return;
    }
    if (body_) {
        pendingRotation_ = glm::normalize(rotation);
    } else {
        GetTransform().SetRotation(glm::normalize(rotation));
    }
}

bool Rigidbody::IsSleeping() const { return !body_ || (!isKinematic_ && !body_->isActive()); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

Pose Rigidbody::TransformPose() const { return Pose::Of(GetTransform()); }

void Rigidbody::CreateBody() {
    PhysicsWorld& world = PhysicsWorld::Current();
    Pose pose = TransformPose();
    shownPose_ = pose;
    if (!pose.IsFinite()) {
        EngineLog::Error("Rigidbody on '" + GetGameObject().Name() + "': the transform is not finite; the body starts at the origin");
        pose = Pose{};
    }
    compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound_.get());
    info.m_startWorldTransform = TransformOf(pose);
    body_ = std::make_unique<btRigidBody>(info);
    PhysicsObject::MarkBody(*body_, *this);
    layer_ = GetGameObject().Layer();
    // Otherwise adding the body to the world would give it the world's gravity; ApplyGravity alone
    // decides that, from useGravity_ and the kind.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (isKinematic_) body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    UpdateMass();
    ApplyConstraints();
    if (!isKinematic_) {
        body_->setLinearVelocity(ToBt(velocity_) * body_->getLinearFactor());
        body_->setAngularVelocity(ToBt(angularVelocity_) * body_->getAngularFactor());
    }
    world.World().addRigidBody(body_.get());
    ApplyGravity();
}

void Rigidbody::DestroyBody() {
    // Velocity and AngularVelocity read the body while it exists, so they are saved before it
    // goes; the next CreateBody starts a dynamic body with them.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.WakeAround(*body_);
    world.World().removeRigidBody(body_.get());
    // The body goes before the compound because it holds a plain pointer to that shape or to one
    // of its children.
    body_.reset();
    compound_.reset();
    pendingPosition_.reset();
    pendingRotation_.reset();
}

void Rigidbody::FollowTransform() {
    const int layer = GetGameObject().Layer();
    if (layer != layer_) {
        layer_ = layer;
        PhysicsWorld::Current().Refilter(*body_);
    }
    if (!Pose::TakeMoved(GetTransform(), shownPose_, "Rigidbody")) return;
    const btTransform placed = TransformOf(shownPose_);
    body_->setWorldTransform(placed);
    // Bullet measures a kinematic body's velocity from this transform to the world transform.
    // Setting both makes the move a teleport with no speed; BeginStep sets only the world one, so
    // its move gives a velocity.
    body_->setInterpolationWorldTransform(placed);
    PhysicsWorld& world = PhysicsWorld::Current();
    world.World().updateSingleAabb(body_.get());
    body_->activate(true);
    world.WakeAround(*body_);
}

void Rigidbody::BeginStep(float deltaTime) {
    // Taken before a kinematic body is put at its target, so EndStep can see that it moved.
    stepStart_ = PoseOf(body_->getWorldTransform());
    velocityBeforeStep_ = ToGlm(body_->getLinearVelocity());
    if (!pendingPosition_ && !pendingRotation_) {
        if (!isKinematic_ && body_->isActive()) {
            // A drag of 0.5 and a step of 0.02 divide a speed of 10 by 1.01, leaving about 9.9.
            // The divisor is at least 1, so even a huge drag does not turn the velocity round.
            body_->setLinearVelocity(body_->getLinearVelocity() / (1.0f + deltaTime * drag_));
            body_->setAngularVelocity(body_->getAngularVelocity() / (1.0f + deltaTime * angularDrag_));
        }
        return;
    }
    const Pose target{pendingPosition_.value_or(stepStart_.position), pendingRotation_.value_or(stepStart_.rotation)};
    if (isKinematic_) {
        // Bullet takes a kinematic body's velocity from its move through the step.
        body_->setWorldTransform(TransformOf(target));
        return;
    }
    keptVelocity_ = ToGlm(body_->getLinearVelocity());
    keptAngularVelocity_ = ToGlm(body_->getAngularVelocity());
    btVector3 linear;
    btVector3 angular;
    // The difference of the poses over the step: 0.1 units in 0.02 seconds asks for 5 units per
    // second.
    btTransformUtil::calculateVelocity(body_->getWorldTransform(), TransformOf(target), deltaTime, linear, angular);
    body_->setLinearVelocity(linear * body_->getLinearFactor());
    body_->setAngularVelocity(angular * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::EndStep() {
    if (!isKinematic_ && (pendingPosition_ || pendingRotation_)) {
        btTransform placed = body_->getWorldTransform();
        // Contacts, gravity and rounding can leave the body beside its target, so it is put there
        // exactly; a part without a request keeps what the step made of it.
        if (pendingPosition_) placed.setOrigin(ToBt(*pendingPosition_));
        if (pendingRotation_) placed.setRotation(ToBt(*pendingRotation_));
        body_->setWorldTransform(placed);
        body_->setLinearVelocity(ToBt(keptVelocity_));
        body_->setAngularVelocity(ToBt(keptAngularVelocity_));
    }
    pendingPosition_.reset();
    pendingRotation_.reset();
    const Pose now = PoseOf(body_->getWorldTransform());
    if (now.Same(stepStart_)) return;
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(now.position, now.rotation);
    // Read back rather than copied from now: the transform may round the pose, and FollowTransform
    // could take the difference for a move.
    shownPose_ = TransformPose();
}

void Rigidbody::ApplyGravity() {
    if (!body_) return;
    const bool falls = useGravity_ && !isKinematic_;
    body_->setGravity(falls ? ToBt(PhysicsWorld::Current().Gravity()) : btVector3(0, 0, 0));
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::ApplyConstraints() {
    if (!body_) return;
    using C = RigidbodyConstraints;
    body_->setLinearFactor(AxisFactors(constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body_->setAngularFactor(AxisFactors(constraints_, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    // The factors act on later impulses only; speed already there would carry the body along a
    // newly frozen axis. Freezing y turns (3, -2, 1) into (3, 0, 1).
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::UpdateMass() {
    if (!body_) return;
    if (isKinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        // A mass of zero marks a body static, which Bullet would no longer move.
        body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(mass_ * 0.1f, mass_ * 0.1f, mass_ * 0.1f);  // a small ball's, while it carries no shape
        // A lone shape gives its own inertia, while a compound estimates it from its bounding box.
        if (compound_->getNumChildShapes() == 1) {
            compound_->getChildShape(0)->calculateLocalInertia(mass_, inertia);
        } else if (compound_->getNumChildShapes() > 1) {
            compound_->calculateLocalInertia(mass_, inertia);
        }
        body_->setMassProps(mass_, inertia);
        // setActivationState leaves DISABLE_DEACTIVATION in place, so it takes the forced call to
        // let a body that was kinematic sleep again.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    body_->updateInertiaTensor();
}

void Rigidbody::AddShape(btCollisionShape& shape, const btTransform& local) {
    // The compound keeps the address, not a copy, so the shape must live until RemoveShape.
    compound_->addChildShape(local, &shape);
    ShapesChanged();
}

void Rigidbody::RemoveShape(btCollisionShape& shape) {
    // Comes before the removal, while the body still covers whatever leans on the shape.
    PhysicsWorld::Current().WakeAround(*body_);
    compound_->removeChildShape(&shape);
    ShapesChanged();
}

void Rigidbody::MoveShape(btCollisionShape& shape, const btTransform& local) {
    for (int i = 0; i < compound_->getNumChildShapes(); ++i) {
        if (compound_->getChildShape(i) != &shape) continue;
        compound_->updateChildTransform(i, local, true);
        ShapesChanged();
        return;
    }
}

void Rigidbody::ShapesChanged() {
    // One shape in the body's own frame is held as it is: Bullet meets it faster than a compound.
    btCollisionShape* held = compound_.get();
    // A lone ball at the origin is held directly; adding a second shape puts the compound back,
    // since the count is then 2.
    if (compound_->getNumChildShapes() == 1 && NearIdentity(compound_->getChildTransform(0))) {
        held = compound_->getChildShape(0);
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    if (body_->getCollisionShape() != held) {
        body_->setCollisionShape(held);
        world.Refilter(*body_);  // the pairs' algorithms were made for the other shape
    }
    UpdateMass();
    world.World().updateSingleAabb(body_.get());
    body_->activate(true);
}

}  // namespace platform
