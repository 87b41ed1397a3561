#pragma once

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_world_callbacks.h>
#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/physics2d/ContactPoint2D.h"

class b2Body;
class b2Contact;
class b2Fixture;

namespace platform {

class Collider2D;
class PhysicsWorld2D;

// The contact events of the world's steps. After each step it gathers the pairs of colliders that
// touch: Box2D's contacts, and the overlaps of triggers with the colliders of bodies that are not
// dynamic, which Box2D never pairs. Against the pairs of the step before, a new pair enters, a kept
// one stays (while one of its bodies is awake) and a missing one exits; a pair whose collider turned
// trigger or solid exits as the one and enters as the other. The events are then sent to both
// objects' handlers, the lower collider's first, pairs in the order their colliders were enabled.
// A collider destroyed by then is no longer in its events.
class ContactTracker2D : public b2ContactListener {
public:
    explicit ContactTracker2D(PhysicsWorld2D& world) : world_(world) {}

    void Gather();
    void Dispatch();

    // Box2D, during the step: the velocity with which a solid pair came together.
    void BeginContact(b2Contact* contact) override;

private:
    // The two colliders by the order they were enabled, lower first.
    struct PairKey {
        uint64_t first = 0;
        uint64_t second = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Touch {
        PairKey key;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        bool awake = false;
        glm::vec2 velocity{0.0f};  // b's less a's
        int pointCount = 0;
        ContactPoint2D points[2];  // normals from a toward b
    };
    struct Pair {
        PairKey key;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        glm::vec2 velocity;  // b's less a's
        size_t firstPoint;
        size_t pointCount;
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    void AddContact(b2Contact& contact);
    void AddTriggerOverlaps(b2Body& body);
    void Compare();
    void AddEvent(Phase phase, size_t first, size_t end);
    void AddExit(const Pair& pair);
    glm::vec2 ApproachOf(const PairKey& key, glm::vec2 otherwise) const;
    void SendTrigger(Phase phase, Collider2D& receiver, Collider2D& other);
    void SendCollision(const Event& event, Collider2D& receiver, Collider2D& other, bool receiverIsA);

    PhysicsWorld2D& world_;
    std::vector<Touch> touches_;  // this step, sorted by pair
    std::vector<Pair> pairs_;     // touching after the last step, sorted
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    std::vector<ContactPoint2D> points_;  // of the events, normals from a toward b
    std::vector<ContactPoint2D> seen_;    // as the lower collider sees them, during its callback
    std::vector<std::pair<PairKey, glm::vec2>> approaches_;
    std::vector<b2Fixture*> overlapping_;
};

}  // namespace platform
