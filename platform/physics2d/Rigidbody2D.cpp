/*
 * Wraps one Box2D body and keeps its settings in fields that outlive it, so setters work with or
 * without a body and CreateBody applies what was stored. Around a world step, BeginStep turns a
 * pending move and the frozen axes into a velocity, and EndStep corrects the result and shows it
 * on the transform. The pose last shown is remembered: a transform that reads differently was
 * moved from outside, and FollowTransform teleports the body to it. Fields hold scene units and
 * degrees unless marked otherwise, while Box2D gets metres and radians.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/WorldScale2D.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

bool Finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

WorldScale2D Scale() { return PhysicsWorld2D::Current().Scale(); }

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Current().AddBody(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld2D::Current().RemoveBody(*this); }

// Returns true when the value was refused, so callers leave at once. The test itself is the
// caller's, passed in as `valid`.
bool Rigidbody2D::Refuse(float value, bool valid, const char* operation) const {
    if (valid) return false;
    EngineLog::Error(
        fmt::format("Rigidbody2D.{} on '{}': {} is refused; the value stays as it was", operation, GetGameObject().Name(), value));
    return true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Box2D works out its own mass from the fixtures when the type changes, so the chosen mass has
    // to be put back.
    UpdateMass();
}

void Rigidbody2D::SetMass(float mass) {
    // NaN fails the comparison with zero, but infinity passes it, hence the second test.
    if (Refuse(mass, mass > 0.0f && std::isfinite(mass), "SetMass")) return;
    mass_ = mass;
    UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (Refuse(scale, std::isfinite(scale), "SetGravityScale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (Refuse(drag, drag >= 0.0f && std::isfinite(drag), "SetDrag")) return;
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (Refuse(drag, drag >= 0.0f && std::isfinite(drag), "SetAngularDrag")) return;
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (!body_) return;
    body_->SetFixedRotation(HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation));
    UpdateMass();  // Box2D's own mass comes back with the rotation switch
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

// While a body exists Box2D's value counts, since contacts and gravity change it; the field may be
// out of date until DestroyBody writes it again.
glm::vec2 Rigidbody2D::Velocity() const { return body_ ? Scale().ToUnits(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!Finite(velocity)) {
        EngineLog::Error("Rigidbody2D.SetVelocity on '" + GetGameObject().Name() + "': the velocity is not finite; it stays as it was");
        return;
    }
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(Scale().ToMeters(velocity));
}

float Rigidbody2D::AngularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (Refuse(degreesPerSecond, std::isfinite(degreesPerSecond), "SetAngularVelocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        EngineLog::Error("Rigidbody2D.AddForce on '" + GetGameObject().Name() + "': the force is not finite; it is dropped");
        return;
    }
    // Unlike a velocity, a force is not stored for a body still to come; it is dropped.
    if (!body_) return;
    // Mass has no length in it, so a force or an impulse is converted once, like a distance.
    const b2Vec2 meters = Scale().ToMeters(force);
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(meters, true);
    } else {
        body_->ApplyForceToCenter(meters, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (Refuse(torque, std::isfinite(torque), "AddTorque") || !body_) return;
    // A moment of inertia counts units squared.
    const WorldScale2D scale = Scale();
    // At 100 units per metre a torque of 20000 becomes 200 and then 2.
    const float meters = scale.ToMeters(scale.ToMeters(torque));
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(meters, true);
    } else {
        body_->ApplyTorque(meters, true);
    }
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (!Finite(position)) {
        EngineLog::Error("Rigidbody2D.MovePosition on '" + GetGameObject().Name() + "': the position is not finite; the body stays");
        return;
    }
    if (body_) {
        // The move waits for the next step, and a second call before then replaces the first.
        pendingMove_ = position;
    } else {
        GetTransform().SetPosition(glm::vec3(position, GetTransform().Position().z));
    }
}

bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D clears the velocities and the gathered forces of a body put to sleep, so Velocity
    // reads zero afterwards.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld2D& world = PhysicsWorld2D::Current();
    const WorldScale2D scale = world.Scale();
    Pose2D pose = PoseOf(GetTransform());
    if (!IsFinite(pose)) {
        EngineLog::Error("Rigidbody2D on '" + GetGameObject().Name() + "': the transform is not finite; the body starts at the origin");
        pose = Pose2D{};
    }
    // Equal poses mean that a blend before the first step shows the body standing still, and that
    // the transform does not read as moved.
    shownPose_ = previousPose_ = currentPose_ = pose;
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = scale.ToMeters(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = scale.ToMeters(velocity_);
    def.angularVelocity = glm::radians(angularVelocity_);
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation);
    def.enabled = simulated_;
    body_ = world.World().CreateBody(&def);
    // The new body has no fixtures yet, so this gives it the chosen mass with no resistance to
    // turning taken from a shape.
    UpdateMass();
}

void Rigidbody2D::DestroyBody() {
    // Both getters read the Box2D body, so they must run before it is destroyed. CreateBody starts
    // the next body with these values.
    velocity_ = Velocity();
    angularVelocity_ = AngularVelocity();
    PhysicsWorld2D::Current().World().DestroyBody(body_);
    body_ = nullptr;
    pendingMove_.reset();
}

void Rigidbody2D::FollowTransform() {
    if (!TakeMovedPose(GetTransform(), shownPose_, "Rigidbody2D")) return;
    body_->SetTransform(Scale().ToMeters(shownPose_.position), shownPose_.angle);
    // With both poses at the new place, interpolation does not slide the body across from the old
    // one.
    previousPose_ = currentPose_ = shownPose_;
    body_->SetAwake(true);
    // The contact list still holds the contacts from before the teleport, so bodies that rested on
    // this one wake too, along with those near its new place.
    PhysicsWorld2D::Current().WakeAround(*body_);
}

void Rigidbody2D::BeginStep(float deltaTime, const WorldScale2D& scale) {
    stepStart_ = glm::vec2(body_->GetPosition().x, body_->GetPosition().y);
    keptVelocity_ = glm::vec2(body_->GetLinearVelocity().x, body_->GetLinearVelocity().y);
    // Box2D does not move static bodies by velocity, so they are placed directly and the move ends
    // here.
    if (pendingMove_ && body_->GetType() == b2_staticBody) {
        body_->SetTransform(scale.ToMeters(*pendingMove_), body_->GetAngle());
        pendingMove_.reset();
    }
    b2Vec2 velocity = body_->GetLinearVelocity();
    // A target 0.5 m away with a step of 0.02 s gives 25 m/s. The step time must be above zero.
    if (pendingMove_) velocity = (1.0f / deltaTime) * (scale.ToMeters(*pendingMove_) - body_->GetPosition());
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) velocity.x = 0.0f;
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) velocity.y = 0.0f;
    // Setting a velocity that is not zero wakes the body and restarts its sleep timer, so an
    // unchanged one is not written.
    if (velocity != body_->GetLinearVelocity()) body_->SetLinearVelocity(velocity);
}

void Rigidbody2D::EndStep(const WorldScale2D& scale) {
    b2Vec2 position = body_->GetPosition();
    b2Vec2 velocity = body_->GetLinearVelocity();
    if (pendingMove_) {
        // Contacts, gravity and drag may have bent the path, so the body is put exactly on the
        // target. The velocity from before the step returns, or the body would fly on at the speed
        // of the move.
        position = scale.ToMeters(*pendingMove_);
        velocity.Set(keptVelocity_.x, keptVelocity_.y);
        pendingMove_.reset();
    }
    // The freeze comes after the move and so wins over it: the frozen coordinate goes back to its
    // value from before the step.
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionX)) {
        position.x = stepStart_.x;
        velocity.x = 0.0f;
    }
    if (HasConstraint(constraints_, RigidbodyConstraints2D::FreezePositionY)) {
        position.y = stepStart_.y;
        velocity.y = 0.0f;
    }
    if (position != body_->GetPosition()) body_->SetTransform(position, body_->GetAngle());
    if (velocity != body_->GetLinearVelocity()) body_->SetLinearVelocity(velocity);

    previousPose_ = currentPose_;
    currentPose_ = Pose2D{scale.ToUnits(position), body_->GetAngle()};
    // A body that did not move leaves its transform unwritten. Interpolating bodies are shown by
    // ShowBlended instead.
    if (interpolation == RigidbodyInterpolation2D::None && !SamePose(currentPose_, previousPose_)) {
        shownPose_ = ShowPose(GetTransform(), currentPose_);
    }
}

void Rigidbody2D::ShowBlended(float alpha) {
    if (interpolation != RigidbodyInterpolation2D::Interpolate) return;
    FollowTransform();  // a move made since the last frame wins over the blend
    // With alpha 0.25, a body that went from x 2 to x 6 is shown at 3. The blended pose must be
    // stored as shown, or the next FollowTransform would take it for a move and teleport the body
    // back to it.
    shownPose_ = ShowPose(GetTransform(), Blend(previousPose_, currentPose_, alpha));
}

void Rigidbody2D::Rescale(float factor) {
    // Angles and turning speed have no length in them and stay. The stored poses and a pending
    // move are in scene units, so they stay valid too.
    body_->SetTransform(factor * body_->GetPosition(), body_->GetAngle());
    body_->SetLinearVelocity(factor * body_->GetLinearVelocity());
}

void Rigidbody2D::UpdateMass() {
    // Other body types have no mass in Box2D; the stored mass is applied when SetBodyType makes
    // the body dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float areaMass = 0.0f;
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData part;
        fixture->GetMassData(&part);
        areaMass += part.mass;
    }
    // Starts again from Box2D's own figures, so repeated calls do not scale the inertia twice.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (areaMass > 0.0f) {
        // Inertia grows in line with mass: fixtures weighing 4 with inertia 6 and a chosen mass of
        // 2 give 3. The centre of mass stays where the areas put it.
        data.I *= mass_ / areaMass;
    } else {
        // Lines and points alone: the mass sits at the body's origin and cannot turn it.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

}  // namespace platform
