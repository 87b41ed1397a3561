#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace platform {

class Collider;
class PhysicsWorld;

// The contact events of the world's steps. After each step it reads Bullet's contact manifolds: the
// pairs of colliders with a point nearer than the contact offset touch. Against the pairs of the
// step before, a new pair enters, a kept one stays (while one of its bodies is awake) and a missing
// one exits; a pair whose collider turned trigger or solid exits as the one and enters as the other.
// The events go to the handlers of both colliders' objects (and of the objects of the bodies that
// carry them), the collider enabled first hears first; enters and stays
// come in the order the pairs' colliders were enabled, then the exits. A collider destroyed by then
// is no longer in its events.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    void Gather(btCollisionDispatcher& dispatcher);
    void Dispatch();

private:
    // The two colliders by the order they were enabled, lower first.
    struct PairKey {
        uint64_t first = 0;
        uint64_t second = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    // One point of a manifold, as the lower collider sees it.
    struct Found {
        PairKey key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        ContactPoint point;  // normal toward a
        glm::vec3 impulse{0.0f};
    };
    struct Pair {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        glm::vec3 velocity;  // b's less a's
        glm::vec3 impulse;   // on a
        size_t firstPoint;
        size_t pointCount;
    };

    static glm::vec3 VelocityOf(const Collider& collider, bool beforeStep);
    void Collect(const btPersistentManifold& manifold);
    void Compare();
    const Pair* Before(const PairKey& key) const;
    void AddEvent(Phase phase, size_t first, size_t end);
    void SendTrigger(Phase phase, Collider& receiver, Collider& other);
    void SendCollision(const Event& event, Collider& receiver, Collider& other, bool receiverIsA);

    PhysicsWorld& world_;
    std::vector<Found> found_;  // this step, sorted by pair
    std::vector<Pair> pairs_;   // touching after the last step, sorted
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    std::vector<ContactPoint> points_;  // of the events, as a sees them
    std::vector<ContactPoint> seen_;    // as b sees them, during its callback
};

}  // namespace platform
