/*
 * Keeps a collider's Box2D fixtures in step with its settings by comparison rather than by change
 * notices. Each Refresh first settles which body carries the collider, then moves the static body
 * if there is one, then describes the wanted shape and rebuilds only if that differs from what was
 * last built. The order matters, since the description is relative to the carrier. After the first
 * Refresh exactly one of `body_` and `ownBody_` is set, and the fixtures sit on that one.
 */
#include "platform/physics2d/ColliderBinding2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/GameObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WorldScale2D.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Equal, or both not a number, so a value that is not finite does not rebuild the shape every step.
bool SameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameValue(glm::vec2 a, glm::vec2 b) { return SameValue(a.x, b.x) && SameValue(a.y, b.y); }

// NaN fails the comparisons with zero, and isfinite turns away infinity.
bool ValidMaterial(const PhysicsMaterial2D& material) {
    return material.friction >= 0.0f && std::isfinite(material.friction) && material.bounciness >= 0.0f &&
           std::isfinite(material.bounciness);
}

}  // namespace

ColliderBinding2D::ColliderBinding2D(Collider2D& collider) : collider_(collider) { Refresh(); }

// The fixtures go first, while Carrier() can still name the body that holds them.
ColliderBinding2D::~ColliderBinding2D() {
    DestroyFixtures();
    if (body_) {
        std::erase(body_->colliders_, &collider_);
        body_->UpdateMass();
    }
    if (ownBody_) PhysicsWorld2D::Current().World().DestroyBody(ownBody_);
}

void ColliderBinding2D::Refresh() {
    // A body on the collider's own object stays its body until it goes; one further up may change
    // when the object is moved under another parent.
    const bool keepsBody = body_ && body_->body_ && body_->IsActiveAndEnabled() && &body_->GetGameObject() == &collider_.GetGameObject();
    MoveTo(keepsBody ? body_ : FindBody());
    // Only a static body is moved here; under a Rigidbody2D the collider's place is part of the
    // described frame.
    if (ownBody_ && TakeMovedPose(collider_.GetTransform(), shownPose_, "Collider2D")) {
        ownBody_->SetTransform(PhysicsWorld2D::Current().Scale().ToMeters(shownPose_.position), shownPose_.angle);
        PhysicsWorld2D::Current().WakeAround(*ownBody_);
    }
    const Built wanted = Describe();
    if (!built_ || !Same(*built_, wanted)) Rebuild(wanted);
    const int layer = collider_.GetGameObject().Layer();
    // The layer is not part of Built, so changing it keeps the fixtures and only has Box2D filter
    // their contacts again.
    if (layer != layer_) {
        layer_ = layer;
        for (b2Fixture* fixture : fixtures_) fixture->Refilter();
    }
}

void ColliderBinding2D::Rescale(float factor) {
    // Positions are in metres, so with a factor of 0.5 a body at x = 4 goes to x = 2; the angle
    // has no scale.
    if (ownBody_) ownBody_->SetTransform(factor * ownBody_->GetPosition(), ownBody_->GetAngle());
}

// Walks from the collider's own object towards the root, so a body on the object wins over one on
// its parent.
Rigidbody2D* ColliderBinding2D::FindBody() const {
    for (const Transform* at = &collider_.GetTransform(); at; at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody2D*>(component.get());
            if (body && body->body_ && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void ColliderBinding2D::MoveTo(Rigidbody2D* body) {
    // Null equals null on the very first call, yet a static body must still be made; hence the
    // second condition.
    if (body == body_ && (body_ || ownBody_)) return;
    // Must come before `body_` changes, or Carrier() would name the new body for the old fixtures.
    DestroyFixtures();
    // Forces a rebuild on the new carrier even when the description comes out the same.
    built_.reset();
    if (body_) {
        std::erase(body_->colliders_, &collider_);
        body_->UpdateMass();
    }
    body_ = body;
    PhysicsWorld2D& world = PhysicsWorld2D::Current();
    if (body_) {
        body_->colliders_.push_back(&collider_);
        if (ownBody_) world.World().DestroyBody(ownBody_);
        ownBody_ = nullptr;
        return;
    }
    shownPose_ = PoseOf(collider_.GetTransform());
    b2BodyDef def;
    def.type = b2_staticBody;
    // Otherwise the definition keeps its defaults, position zero and angle zero.
    if (IsFinite(shownPose_)) {
        def.position = world.Scale().ToMeters(shownPose_.position);
        def.angle = shownPose_.angle;
    } else {
        EngineLog::Error("Collider2D on '" + collider_.GetGameObject().Name() +
                         "': the transform is not finite; the collider stands at the origin");
    }
    ownBody_ = world.World().CreateBody(&def);
}

ColliderBinding2D::Built ColliderBinding2D::Describe() const {
    const Transform& carrier = body_ ? body_->GetTransform() : collider_.GetTransform();
    Built built;
    built.frame = ShapeFrame2D::Between(collider_.GetTransform(), carrier, PhysicsWorld2D::Current().Scale());
    built.offset = collider_.offset;
    built.parameters = collider_.Parameters();
    // Copied by value, so an edit inside a shared material shows up as a difference at the next
    // Refresh.
    built.material = collider_.sharedMaterial ? *collider_.sharedMaterial : PhysicsMaterial2D{};
    built.isTrigger = collider_.isTrigger;
    return built;
}

void ColliderBinding2D::Rebuild(const Built& wanted) {
    DestroyFixtures();
    // Stored as asked for, before any fallback to the default material, so an invalid material is
    // logged once and not at every Refresh. It also stands when AddShapes adds nothing, which
    // stops a refused shape from being tried again until a value changes.
    built_ = wanted;
    layer_ = collider_.GetGameObject().Layer();
    PhysicsMaterial2D material = wanted.material;
    if (!ValidMaterial(material)) {
        EngineLog::Error("Collider2D on '" + collider_.GetGameObject().Name() +
                         "': the material's friction and bounciness must be finite and not negative; the default material is used");
        material = PhysicsMaterial2D{};
    }
    b2FixtureDef def;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = wanted.isTrigger;
    def.density = 1.0f;  // the body spreads its own mass by area
    // Leads from a Box2D fixture back to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    ShapeBuilder2D shapes(Carrier(), def, wanted.frame, fixtures_);
    collider_.AddShapes(shapes);
    PhysicsWorld2D::Current().WakeAround(Carrier());
    // Comes after AddShapes, so that the new fixtures are already on the body.
    if (body_) body_->UpdateMass();
}

void ColliderBinding2D::DestroyFixtures() {
    // Also covers the first MoveTo, when neither body is set and Carrier() would dereference null.
    if (fixtures_.empty()) return;
    b2Body& carrier = Carrier();
    // Waking comes first because Box2D drops a fixture's contacts along with the fixture.
    PhysicsWorld2D::Current().WakeAround(carrier);
    for (b2Fixture* fixture : fixtures_) carrier.DestroyFixture(fixture);
    fixtures_.clear();
}

b2Body& ColliderBinding2D::Carrier() const { return body_ ? *body_->body_ : *ownBody_; }

bool ColliderBinding2D::Same(const Built& a, const Built& b) {
    return a.frame.Near(b.frame) && SameValue(a.offset, b.offset) && SameValue(a.parameters.size, b.parameters.size) &&
           SameValue(a.parameters.radius, b.parameters.radius) && a.parameters.revision == b.parameters.revision &&
           SameValue(a.material.friction, b.material.friction) && SameValue(a.material.bounciness, b.material.bounciness) &&
           a.isTrigger == b.isTrigger;
}

}  // namespace platform
