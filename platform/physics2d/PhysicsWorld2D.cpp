/*
 * Keeps a Box2D world in line with the scene and runs it. Components join and leave through the
 * add and remove calls; a step pushes moved transforms and changed colliders into Box2D,
 * simulates, lets the bodies write their poses back and sends the contact events last, when the
 * loops over the bodies are done. The loops use a listed body's Box2D body and a listed collider's
 * binding without a null test, so both must exist by the time an add returns.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cassert>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/EnabledList.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ColliderBinding2D.h"
#include "platform/physics2d/ContactTracker2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/physics2d/WorldScale2D.h"

namespace platform {
namespace {

// Box2D's advice for games.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

class WakeQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        // Kinematic and static bodies do not react to what moves near them, so they are left
        // alone.
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        // True tells Box2D to go on to the next fixture; false would end the query at the first
        // one.
        return true;
    }
};

}  // namespace

// Colliders on layers the matrix ignores never touch.
class LayerContactFilter : public b2ContactFilter {
public:
    explicit LayerContactFilter(const LayerCollisionMatrix& layers) : layers_(layers) {}

    // Replaces Box2D's own test, so the category, mask and group bits of the fixtures play no
    // part.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return !layers_.Ignored(ShapeBuilder2D::LayerOf(*a), ShapeBuilder2D::LayerOf(*b));
    }

private:
    const LayerCollisionMatrix& layers_;
};

// Gravity goes in unconverted because a scene unit is a metre at first. Box2D keeps bare pointers
// to the listener and the filter, so both are owned here beside the world.
PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y))),
      contacts_(std::make_unique<ContactTracker2D>(*this)),
      filter_(std::make_unique<LayerContactFilter>(layers_)) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
}

// The b2Bodies are freed with the world, so a Rigidbody2D still listed would be left with a
// dangling pointer.
PhysicsWorld2D::~PhysicsWorld2D() { assert(bodies_.empty() && "every body leaves the world before the engine ends"); }

WorldScale2D PhysicsWorld2D::Scale() const { return WorldScale2D{unitsPerMeter_}; }

void PhysicsWorld2D::Step(float deltaTime) {
    SyncTransforms();
    const WorldScale2D scale = Scale();
    for (Rigidbody2D* body : bodies_) body->BeginStep(deltaTime, scale);
    world_->Step(deltaTime, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : bodies_) body->EndStep(scale);
    contacts_->Gather();
    contacts_->Dispatch();
}

void PhysicsWorld2D::Interpolate(float alpha) {
    for (Rigidbody2D* body : bodies_) body->ShowBlended(alpha);
}

void PhysicsWorld2D::SyncTransforms() {
    // Bodies go first, so the colliders refresh against bodies that already stand at their new
    // poses.
    for (Rigidbody2D* body : bodies_) body->FollowTransform();
    for (Collider2D* collider : EnabledList<Collider2D>::Items()) collider->binding_->Refresh();
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(Scale().ToMeters(gravity));
    // Box2D does not integrate sleeping bodies, so without this they would hang where they are
    // under the new gravity.
    for (Rigidbody2D* body : bodies_) body->WakeUp();
}

void PhysicsWorld2D::SetUnitsPerMeter(float unitsPerMeter) {
    // Going from 1 to 100 units per metre gives 0.01: a body at 500 units stood at 500 m and now
    // stands at 5 m, the same place in the scene.
    const float factor = unitsPerMeter_ / unitsPerMeter;
    unitsPerMeter_ = unitsPerMeter;
    for (Rigidbody2D* body : bodies_) body->Rescale(factor);
    for (Collider2D* collider : EnabledList<Collider2D>::Items()) collider->binding_->Rescale(factor);
    SetGravity(gravity_);
    SyncTransforms();  // the shapes, in metres, are built again
}

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.SetIgnored(layerA, layerB, ignore);
    RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        // Refilter marks the existing contacts for a new test and touches the fixture's proxies,
        // so pairs that were ignored until now are found as well.
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) fixture->Refilter();
    }
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    // A disabled body has no proxies, so asking its fixtures for their boxes would fail.
    if (!body.IsEnabled()) return;  // no shapes in the broad phase
    b2AABB box;
    bool any = false;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            if (any) {
                box.Combine(fixture->GetAABB(child));
            } else {
                // A new b2AABB holds no defined values, so the first box is copied and the later
                // ones are joined to it.
                box = fixture->GetAABB(child);
                any = true;
            }
        }
    }
    if (any) WakeBodiesIn(box);
}

void PhysicsWorld2D::WakeBodiesIn(const b2AABB& box) {
    WakeQuery query;
    world_->QueryAABB(&query, box);
}

void PhysicsWorld2D::AddBody(Rigidbody2D& body) {
    body.CreateBody();
    bodies_.push_back(&body);
    // The colliders below it that moved with another body, or stood alone, move with it now.
    for (Collider2D* collider : body.GetGameObject().GetComponentsInChildren<Collider2D>()) {
        // The search can also return colliders that are not enabled, and those have no binding.
        if (collider->binding_) collider->binding_->Refresh();
    }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& body) {
    // The body is no longer active and enabled, so its colliders find another (or none).
    const std::vector<Collider2D*> carried = body.colliders_;
    // Refreshing takes the collider off the body's list, so the loop runs over a copy. It must
    // come before DestroyBody, while the fixtures' body still exists.
    for (Collider2D* collider : carried) collider->binding_->Refresh();
    assert(body.colliders_.empty());
    body.DestroyBody();
    std::erase(bodies_, &body);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    // Numbers start at 1 and are not reused, so a collider added again goes behind those added
    // before it.
    collider.enableOrder_ = ++lastEnableOrder_;
    EnabledList<Collider2D>::Add(collider);
    collider.binding_ = std::make_unique<ColliderBinding2D>(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    collider.binding_.reset();
    EnabledList<Collider2D>::Remove(collider);
}

}  // namespace platform
