/*
 * Turns the state Box2D leaves after a step into enter, stay and exit events for pairs of
 * colliders. BeginContact runs inside the step and notes approach velocities; Gather, called after
 * it, lists the touching pairs, sorts them and merges them with the pairs of the step before;
 * Dispatch then sends the events. The merge needs both lists sorted by the same key. Events refer
 * to points_ by index, so points_ must stay as it is until they are sent.
 */
#include "platform/physics2d/ContactTracker2D.h"

#include <algorithm>
#include <span>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/HandlerNotify.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/ICollisionHandler2D.h"
#include "platform/physics2d/ITriggerHandler2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/physics2d/WorldScale2D.h"

namespace platform {
namespace {

// A collider without a body counts as standing still, so callers can subtract velocities without a
// null check.
glm::vec2 VelocityOf(const Collider2D& collider) {
    const Rigidbody2D* body = collider.AttachedRigidbody();
    return body ? body->Velocity() : glm::vec2(0.0f);
}

// The fixtures that overlap one trigger-side fixture of a body that is not dynamic.
class TriggerOverlapQuery : public b2QueryCallback {
public:
    // Keeps references only: the fixture, the matrix and the list must outlive the query.
    TriggerOverlapQuery(b2Fixture& fixture, const LayerCollisionMatrix& layers, std::vector<b2Fixture*>& found)
        : fixture_(fixture), layers_(layers), found_(found) {}

    // Box2D calls this for fixtures whose bounding box meets the queried one. Every path returns
    // true, because false would end the search early.
    bool ReportFixture(b2Fixture* other) override {
        b2Body& body = *other->GetBody();
        // Box2D pairs anything with a dynamic body itself.
        if (&body == fixture_.GetBody() || body.GetType() == b2_dynamicBody) return true;
        // Two solids without a dynamic body give no events; one side has to be a sensor.
        if (!fixture_.IsSensor() && !other->IsSensor()) return true;
        // Box2D's own contact filter takes no part in this pairing, so ignored layers are sorted
        // out here.
        if (layers_.Ignored(ShapeBuilder2D::LayerOf(fixture_), ShapeBuilder2D::LayerOf(*other))) return true;
        // The query compares boxes only; this test of the real shapes decides.
        if (b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, fixture_.GetBody()->GetTransform(), body.GetTransform())) {
            found_.push_back(other);
        }
        return true;
    }

private:
    b2Fixture& fixture_;
    const LayerCollisionMatrix& layers_;
    std::vector<b2Fixture*>& found_;
};

// The phase is the index into both tables, so their order must match Phase: Enter 0, Stay 1, Exit
// 2.
const char* HookName(bool trigger, int phase) {
    static constexpr const char* kTrigger[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static constexpr const char* kCollision[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
    return trigger ? kTrigger[phase] : kCollision[phase];
}

}  // namespace

// Gives a pair one key whichever way round it comes: enable orders 7 and 3 make {3, 7}, and so do
// 3 and 7.
ContactTracker2D::PairKey ContactTracker2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    return PairKey{std::min(a.EnableOrder(), b.EnableOrder()), std::max(a.EnableOrder(), b.EnableOrder())};
}

// Box2D calls this before it resolves the contact, so the bodies still have the velocities they
// met with. After the step a bounce would already have changed them, which is why Gather cannot
// read them itself.
void ContactTracker2D::BeginContact(b2Contact* contact) {
    b2Fixture& fixtureA = *contact->GetFixtureA();
    b2Fixture& fixtureB = *contact->GetFixtureB();
    // Sensor pairs are not noted; ApproachOf falls back to their present velocity.
    if (fixtureA.IsSensor() || fixtureB.IsSensor()) return;
    const Collider2D& a = ShapeBuilder2D::ColliderOf(fixtureA);
    const Collider2D& b = ShapeBuilder2D::ColliderOf(fixtureB);
    const WorldScale2D scale = world_.Scale();
    glm::vec2 velocity = scale.ToUnits(fixtureB.GetBody()->GetLinearVelocity() - fixtureA.GetBody()->GetLinearVelocity());
    // The velocity is fixture B's less fixture A's, but it is kept as the higher collider's less
    // the lower's. With A enabled 9th and B 4th, the sign has to turn.
    if (a.EnableOrder() > b.EnableOrder()) velocity = -velocity;
    approaches_.emplace_back(KeyOf(a, b), velocity);
}

// Run once the step is over and before Dispatch. The touches hold plain pointers and are used only
// within this call; the pairs and events, which outlive it, hold weak handles.
void ContactTracker2D::Gather() {
    touches_.clear();
    for (b2Contact* contact = world_.World().GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as two bounding boxes meet, so the shapes may still be
        // apart.
        if (contact->IsTouching()) AddContact(*contact);
    }
    for (Rigidbody2D* body : world_.Bodies()) {
        // A disabled body's fixtures have no box in the broad phase, and AddTriggerOverlaps asks
        // for one.
        if (body->body_->GetType() != b2_dynamicBody && body->body_->IsEnabled()) AddTriggerOverlaps(*body->body_);
    }
    // Brings the touches of one pair next to each other, and in the same order as pairs_, as
    // Compare needs.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Sorted for the binary search in ApproachOf.
    std::sort(approaches_.begin(), approaches_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Compare();
    // Cleared only now, since Compare reads them; the next step starts with none.
    approaches_.clear();
}

// Adds one touch for each contact, so a pair with several fixtures gets several, which Compare
// joins by key.
void ContactTracker2D::AddContact(b2Contact& contact) {
    b2Fixture& fixtureA = *contact.GetFixtureA();
    b2Fixture& fixtureB = *contact.GetFixtureB();
    Collider2D& colliderA = ShapeBuilder2D::ColliderOf(fixtureA);
    Collider2D& colliderB = ShapeBuilder2D::ColliderOf(fixtureB);
    // Which fixture is A is Box2D's choice and need not follow the enable order. Colliders,
    // velocity and normal are all turned by this one flag, so they agree with each other.
    const bool swapped = colliderA.EnableOrder() > colliderB.EnableOrder();
    const WorldScale2D scale = world_.Scale();
    Touch touch;
    touch.key = KeyOf(colliderA, colliderB);
    touch.a = swapped ? &colliderB : &colliderA;
    touch.b = swapped ? &colliderA : &colliderB;
    touch.trigger = fixtureA.IsSensor() || fixtureB.IsSensor();
    touch.awake = fixtureA.GetBody()->IsAwake() || fixtureB.GetBody()->IsAwake();
    touch.velocity = scale.ToUnits(fixtureB.GetBody()->GetLinearVelocity() - fixtureA.GetBody()->GetLinearVelocity());
    if (swapped) touch.velocity = -touch.velocity;
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // At most two points, which is what Touch has room for. A sensor's contact has none, so a
    // trigger's touch carries no points.
    touch.pointCount = contact.GetManifold()->pointCount;
    // Box2D's normal points from fixture A toward fixture B.
    const glm::vec2 normal = swapped ? glm::vec2(-manifold.normal.x, -manifold.normal.y) : glm::vec2(manifold.normal.x, manifold.normal.y);
    for (int i = 0; i < touch.pointCount; ++i) {
        touch.points[i] = ContactPoint2D{scale.ToUnits(manifold.points[i]), normal, scale.ToUnits(manifold.separations[i])};
    }
    touches_.push_back(touch);
}

// Runs one query for each fixture. Two kinematic bodies that overlap find each other from both
// sides; the two touches share a key and become one event.
void ContactTracker2D::AddTriggerOverlaps(b2Body& body) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        // The query appends, so the finds of the previous fixture must go first.
        overlapping_.clear();
        TriggerOverlapQuery query(*fixture, world_.Layers(), overlapping_);
        world_.World().QueryAABB(&query, fixture->GetAABB(0));
        for (b2Fixture* other : overlapping_) {
            Touch touch;
            Collider2D& mine = ShapeBuilder2D::ColliderOf(*fixture);
            Collider2D& theirs = ShapeBuilder2D::ColliderOf(*other);
            const bool mineFirst = mine.EnableOrder() < theirs.EnableOrder();
            touch.key = KeyOf(mine, theirs);
            touch.a = mineFirst ? &mine : &theirs;
            touch.b = mineFirst ? &theirs : &mine;
            touch.trigger = true;
            touch.awake = body.IsAwake() || other->GetBody()->IsAwake();
            touch.velocity = VelocityOf(*touch.b) - VelocityOf(*touch.a);
            touches_.push_back(touch);
        }
    }
}

// Walks both sorted lists once. With touches {1,2}, {1,2}, {3,5} and old pairs {1,2}, {2,4}, the
// first two touches make one stay (if awake), then {2,4} exits and {3,5} enters.
void ContactTracker2D::Compare() {
    events_.clear();
    points_.clear();
    nextPairs_.clear();
    size_t before = 0;
    for (size_t first = 0; first < touches_.size();) {
        const PairKey key = touches_[first].key;
        size_t end = first + 1;
        bool awake = touches_[first].awake;
        // Finds the end of this pair's run of touches; one awake touch is enough for the whole
        // pair.
        for (; end < touches_.size() && touches_[end].key == key; ++end) awake = awake || touches_[end].awake;
        // Old pairs below this key were not touched in this step, and since the keys only rise, no
        // later touch can match them.
        for (; before < pairs_.size() && pairs_[before].key < key; ++before) AddExit(pairs_[before]);

        const bool trigger = touches_[first].trigger;
        if (before < pairs_.size() && pairs_[before].key == key) {
            const Pair& kept = pairs_[before++];
            if (kept.trigger != trigger) {
                // The exit comes first, so the handlers of the old kind hear the end before those
                // of the new kind hear the start.
                AddExit(kept);
                AddEvent(Phase::Enter, first, end);
            } else if (awake) {
                AddEvent(Phase::Stay, first, end);
            }
        } else {
            AddEvent(Phase::Enter, first, end);
        }
        // Kept even when a sleeping pair made no event, so that on waking it stays rather than
        // enters again.
        nextPairs_.push_back(Pair{key, touches_[first].a, touches_[first].b, trigger});
        first = end;
    }
    // What is left lies beyond the last touch; with no touches at all, every old pair exits here.
    for (; before < pairs_.size(); ++before) AddExit(pairs_[before]);
    // Swapping instead of copying keeps both buffers' memory; the old list is cleared at the next
    // call.
    std::swap(pairs_, nextPairs_);
}

// Joins the touches from first up to, but not including, end into one event with all their points.
// The points are noted by index, since points_ may move as it grows.
void ContactTracker2D::AddEvent(Phase phase, size_t first, size_t end) {
    const Touch& touch = touches_[first];
    const size_t firstPoint = points_.size();
    for (size_t i = first; i < end; ++i) points_.insert(points_.end(), touches_[i].points, touches_[i].points + touches_[i].pointCount);
    // On entering, the solver may already have changed the velocities, so the noted approach is
    // preferred.
    const glm::vec2 velocity = phase == Phase::Enter ? ApproachOf(touch.key, touch.velocity) : touch.velocity;
    events_.push_back(Event{phase, touch.trigger, touch.a, touch.b, velocity, firstPoint, points_.size() - firstPoint});
}

// There is no touch to read, so the velocity comes from the bodies as they move now, and the range
// of points is empty.
void ContactTracker2D::AddExit(const Pair& pair) {
    const Collider2D* a = pair.a.Get();
    const Collider2D* b = pair.b.Get();
    if (!a || !b) return;  // a destroyed collider's contacts end without events
    events_.push_back(Event{Phase::Exit, pair.trigger, pair.a, pair.b, VelocityOf(*b) - VelocityOf(*a), points_.size(), 0});
}

// Needs approaches_ sorted, so it works only between the sort in Gather and the clearing at its
// end.
glm::vec2 ContactTracker2D::ApproachOf(const PairKey& key, glm::vec2 otherwise) const {
    const auto found =
        std::lower_bound(approaches_.begin(), approaches_.end(), key, [](const auto& x, const PairKey& k) { return x.first < k; });
    // The search gives the first entry not below the key, which may belong to another pair.
    return found != approaches_.end() && found->first == key ? found->second : otherwise;
}

void ContactTracker2D::Dispatch() {
    // By index and by copy: the handlers run the scene, though nothing of theirs gathers events.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        Collider2D* a = event.a.Get();
        Collider2D* b = event.b.Get();
        // A handler of an earlier event may have destroyed either collider.
        if (!a || !b) continue;
        if (event.trigger) {
            SendTrigger(event.phase, *a, *b);
        } else {
            SendCollision(event, *a, *b, true);
        }
        // The first receiver's handlers may have destroyed either collider, so the handles are
        // read again before the second one's turn.
        a = event.a.Get();
        b = event.b.Get();
        if (!a || !b) continue;
        if (event.trigger) {
            SendTrigger(event.phase, *b, *a);
        } else {
            SendCollision(event, *b, *a, false);
        }
    }
}

void ContactTracker2D::SendTrigger(Phase phase, Collider2D& receiver, Collider2D& other) {
    NotifyHandlers<ITriggerHandler2D>(receiver.GetGameObject(), HookName(true, static_cast<int>(phase)), [&](ITriggerHandler2D& handler) {
        switch (phase) {
            case Phase::Enter:
                handler.OnTriggerEnter2D(other);
                break;
            case Phase::Stay:
                handler.OnTriggerStay2D(other);
                break;
            case Phase::Exit:
                handler.OnTriggerExit2D(other);
                break;
        }
    });
}

// Builds one Collision2D for all the receiver's handlers. Its contacts lie in points_ or seen_, so
// they last only for the calls; b's side reads the stored points without a copy.
void ContactTracker2D::SendCollision(const Event& event, Collider2D& receiver, Collider2D& other, bool receiverIsA) {
    const std::span<const ContactPoint2D> stored(points_.data() + event.firstPoint, event.pointCount);
    std::span<const ContactPoint2D> contacts = stored;
    if (receiverIsA) {
        // The stored normals point toward b; a sees them point toward itself.
        seen_.assign(stored.begin(), stored.end());
        for (ContactPoint2D& point : seen_) point.normal = -point.normal;
        contacts = seen_;
    }
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &receiver;
    collision.rigidbody = other.AttachedRigidbody();
    collision.otherRigidbody = receiver.AttachedRigidbody();
    collision.contacts = contacts;
    // The stored velocity is b's less a's. If b moves at (3, 0) and a stands, a is told (3, 0) and
    // b is told (-3, 0).
    collision.relativeVelocity = receiverIsA ? event.velocity : -event.velocity;
    NotifyHandlers<ICollisionHandler2D>(receiver.GetGameObject(), HookName(false, static_cast<int>(event.phase)),
                                        [&](ICollisionHandler2D& handler) {
                                            switch (event.phase) {
                                                case Phase::Enter:
                                                    handler.OnCollisionEnter2D(collision);
                                                    break;
                                                case Phase::Stay:
                                                    handler.OnCollisionStay2D(collision);
                                                    break;
                                                case Phase::Exit:
                                                    handler.OnCollisionExit2D(collision);
                                                    break;
                                            }
                                        });
}

}  // namespace platform
