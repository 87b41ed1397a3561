/*
 * Turns Bullet's contact manifolds into enter, stay and exit events for the scene's handlers.
 * Gather collects the touching points, sorts them by pair and compares the pairs with those of its
 * last call; Dispatch then sends the stored events. Dispatch must run before the next Gather,
 * which clears events and points. In each pair, a is the collider enabled first: normals,
 * velocities and impulses are stored from its side and turned round for b.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <span>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/HandlerNotify.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ICollisionHandler.h"
#include "platform/physics/ITriggerHandler.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Indexed by the value of Phase, so the order of both tables must follow that enum.
constexpr const char* kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr const char* kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};

// The collider's object hears the events of its pairs, and so does the object of the body that
// carries it, unless the other collider is gone by then.
template <class Handler, class Call>
void NotifyReceivers(Collider& receiver, Collider& other, const char* hook, const Call& call) {
    const Ref<Collider> otherAlive(&other);
    const Rigidbody* body = receiver.AttachedRigidbody();
    // Null when the body sits on the receiver's own object, which would otherwise hear the event
    // twice. It is looked up before the first handlers run, since they may destroy the receiver.
    const Ref<GameObject> carrier(body && &body->GetGameObject() != &receiver.GetGameObject() ? &body->GetGameObject() : nullptr);
    NotifyHandlers<Handler>(receiver.GetGameObject(), hook, call);
    GameObject* carrierObject = carrier.Get();
    if (carrierObject && otherAlive) NotifyHandlers<Handler>(*carrierObject, hook, call);
}

// False for a static collider, so a pair in which no body is awake sends no stay events.
bool Awake(const Collider& collider) {
    const Rigidbody* body = collider.AttachedRigidbody();
    return body && !body->IsSleeping();
}

}  // namespace

// By the time contacts are read the solver has already changed the velocities, so an enter event
// needs the one saved before the step.
glm::vec3 ContactTracker::VelocityOf(const Collider& collider, bool beforeStep) {
    const Rigidbody* body = collider.AttachedRigidbody();
    if (!body) return glm::vec3(0.0f);
    return beforeStep ? body->velocityBeforeStep_ : body->Velocity();
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    found_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) Collect(*dispatcher.getManifoldByIndexInternal(i));
    // Brings the points of a pair together, as Compare expects, even when they come from different
    // manifolds. The stable sort keeps Bullet's order within a pair.
    std::stable_sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    Compare();
}

void ContactTracker::Collect(const btPersistentManifold& manifold) {
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& contact = manifold.getContactPoint(i);
        // Bullet also keeps points between shapes that are close but still apart; beyond this
        // distance they do not count as touching.
        if (contact.getDistance() > PhysicsWorld::kContactOffset) continue;
        // Looked up for each point, because a body's compound shape can put points of several
        // colliders into one manifold.
        Collider* colliderA = PhysicsObject::ColliderAt(objectA, contact.m_index0);
        Collider* colliderB = PhysicsObject::ColliderAt(objectB, contact.m_index1);
        if (!colliderA || !colliderB || colliderA == colliderB) continue;
        // Bullet's normal points from B toward A.
        const bool swapped = colliderA->EnableOrder() > colliderB->EnableOrder();
        Found found;
        found.a = swapped ? colliderB : colliderA;
        found.b = swapped ? colliderA : colliderB;
        // The key is the same whichever side Bullet names first: enable orders 7 and 3 give (3, 7)
        // either way.
        found.key = PairKey{found.a->EnableOrder(), found.b->EnableOrder()};
        found.trigger = colliderA->IsTrigger() || colliderB->IsTrigger() || !objectA.hasContactResponse() || !objectB.hasContactResponse();
        const glm::vec3 towardA = ToGlm(contact.m_normalWorldOnB);
        found.point.normal = swapped ? -towardA : towardA;
        // This is the point on b's surface in both cases, as b is Bullet's A when swapped and its
        // B otherwise.
        found.point.point = ToGlm(swapped ? contact.getPositionWorldOnA() : contact.getPositionWorldOnB());
        found.point.separation = contact.getDistance();
        found.point.thisCollider = found.a;
        found.point.otherCollider = found.b;
        found.impulse = found.point.normal * contact.getAppliedImpulse();
        found_.push_back(found);
    }
}

// Goes through this step's touches in groups of equal key, then through the earlier pairs for
// those that are gone. With (1, 2) and (1, 3) before and (1, 3) and (2, 4) now, awake bodies give
// a stay for (1, 3), an enter for (2, 4) and an exit for (1, 2).
void ContactTracker::Compare() {
    events_.clear();
    points_.clear();
    nextPairs_.clear();
    for (size_t first = 0; first < found_.size();) {
        const Found& touch = found_[first];
        size_t end = first + 1;
        while (end < found_.size() && found_[end].key == touch.key) ++end;
        const Pair* before = Before(touch.key);
        if (!before) {
            AddEvent(Phase::Enter, first, end);
        } else if (before->trigger != touch.trigger) {
            // When the trigger flag changed, the pair leaves as the old kind and enters as the new
            // one, since the two kinds go to different handler interfaces.
            if (before->a && before->b) events_.push_back(Event{Phase::Exit, before->trigger, before->a, before->b, {}, {}, 0, 0});
            AddEvent(Phase::Enter, first, end);
        } else if (Awake(*touch.a) || Awake(*touch.b)) {
            AddEvent(Phase::Stay, first, end);
        }
        // Recorded even when no stay was sent, or a sleeping pair would exit and enter again.
        // Adding in key order keeps the list sorted for Before's binary search and the merge
        // below.
        nextPairs_.push_back(Pair{touch.key, touch.a, touch.b, touch.trigger});
        first = end;
    }
    // The pairs that touch no more; a destroyed collider's contacts end without events.
    size_t kept = 0;
    // Both lists are sorted by key, so `kept` only moves forward and one pass over each is enough.
    for (const Pair& pair : pairs_) {
        while (kept < nextPairs_.size() && nextPairs_[kept].key < pair.key) ++kept;
        if (kept < nextPairs_.size() && nextPairs_[kept].key == pair.key) continue;
        const Collider* a = pair.a.Get();
        const Collider* b = pair.b.Get();
        if (!a || !b) continue;
        events_.push_back(Event{Phase::Exit, pair.trigger, pair.a, pair.b, VelocityOf(*b, false) - VelocityOf(*a, false), {}, 0, 0});
    }
    // Swapping keeps the memory of both lists for the next step.
    std::swap(pairs_, nextPairs_);
}

const ContactTracker::Pair* ContactTracker::Before(const PairKey& key) const {
    const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& pair, const PairKey& k) { return pair.key < k; });
    return found != pairs_.end() && found->key == key ? &*found : nullptr;
}

// Joins the points from `first` up to but not including `end` into one event and sums their
// impulses. The event stores an index and a count, because a pointer would dangle when `points_`
// grows.
void ContactTracker::AddEvent(Phase phase, size_t first, size_t end) {
    const Found& touch = found_[first];
    const size_t firstPoint = points_.size();
    glm::vec3 impulse(0.0f);
    for (size_t i = first; i < end; ++i) {
        points_.push_back(found_[i].point);
        impulse += found_[i].impulse;
    }
    const bool entering = phase == Phase::Enter;
    const glm::vec3 velocity = VelocityOf(*touch.b, entering) - VelocityOf(*touch.a, entering);
    events_.push_back(Event{phase, touch.trigger, touch.a, touch.b, velocity, impulse, firstPoint, points_.size() - firstPoint});
}

void ContactTracker::Dispatch() {
    // By index and by copy: the handlers run the scene, though nothing of theirs gathers events.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event event = events_[i];
        for (const bool receiverIsA : {true, false}) {
            // Read again for the second receiver, as the first one's handlers may have destroyed
            // either collider.
            Collider* a = event.a.Get();
            Collider* b = event.b.Get();
            if (!a || !b) break;
            Collider& receiver = receiverIsA ? *a : *b;
            Collider& other = receiverIsA ? *b : *a;
            if (event.trigger) {
                SendTrigger(event.phase, receiver, other);
            } else {
                SendCollision(event, receiver, other, receiverIsA);
            }
        }
    }
}

void ContactTracker::SendTrigger(Phase phase, Collider& receiver, Collider& other) {
    NotifyReceivers<ITriggerHandler>(receiver, other, kTriggerHooks[static_cast<int>(phase)], [&](ITriggerHandler& handler) {
        switch (phase) {
            case Phase::Enter:
                handler.OnTriggerEnter(other);
                break;
            case Phase::Stay:
                handler.OnTriggerStay(other);
                break;
            case Phase::Exit:
                handler.OnTriggerExit(other);
                break;
        }
    });
}

void ContactTracker::SendCollision(const Event& event, Collider& receiver, Collider& other, bool receiverIsA) {
    const std::span<const ContactPoint> stored(points_.data() + event.firstPoint, event.pointCount);
    std::span<const ContactPoint> contacts = stored;
    if (!receiverIsA) {
        // The stored points are a's; b sees them the other way round.
        seen_.assign(stored.begin(), stored.end());
        // Position and separation are the same from both sides, so just the normal and the two
        // colliders change.
        for (ContactPoint& point : seen_) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
        }
        contacts = seen_;
    }
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.contacts = contacts;
    // The stored velocity is b's less a's. If a stands still and b falls at (0, -3, 0), a is told
    // (0, -3, 0) and b (0, 3, 0).
    collision.relativeVelocity = receiverIsA ? event.velocity : -event.velocity;
    collision.impulse = receiverIsA ? event.impulse : -event.impulse;
    NotifyReceivers<ICollisionHandler>(receiver, other, kCollisionHooks[static_cast<int>(event.phase)], [&](ICollisionHandler& handler) {
        switch (event.phase) {
            case Phase::Enter:
                handler.OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                handler.OnCollisionStay(collision);
                break;
            case Phase::Exit:
                handler.OnCollisionExit(collision);
                break;
        }
    });
}

}  // namespace platform
