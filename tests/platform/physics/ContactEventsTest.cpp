/*
 * Moves, destroys, disables and relayers colliders, and checks which contact callbacks are raised,
 * for whom and in what order. Objects with a ContactLog write each callback into one journal as
 * "hearer.Callback(other)", and tests pick entries out by a piece of that text. Nothing is
 * simulated between calls to Step, so a test arranges the scene, steps a fixed number of times and
 * then reads the journal. Tests with several phases clear it in between so that a later check sees
 * only its own entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WorldTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

namespace platform::testing {
namespace {

using PhysicsContactEventsTest = WorldTest;
using Strings = std::vector<std::string>;

// Runs an action at its object's first contact of either kind.
class OnFirstContact : public Component, public ICollisionHandler, public ITriggerHandler {
public:
    explicit OnFirstContact(std::function<void(OnFirstContact&)> action) : action_(std::move(action)) {}
    void OnCollisionEnter(const Collision& /*collision*/) override { Once(); }
    void OnTriggerEnter(Collider& /*other*/) override { Once(); }

private:
    void Once() {
        // The flag is set before the action runs, since the action may destroy this component, and
        // a contact raised meanwhile must not start it again.
        if (!std::exchange(done_, true)) action_(*this);
    }
    std::function<void(OnFirstContact&)> action_;
    bool done_ = false;
};

// The three ways a test can carry a body through a trigger; each has to raise the same events.
enum class Mover { Velocity, MovePosition, Transform };

struct PassCase {
    const char* name;
    Mover mover;
};

TEST_F(PhysicsContactEventsTest, ATriggerEnteredAndLeftByAMovingBodyRaisesEnterOnceAndExitOnce) {
    for (const PassCase& c :
         {PassCase{"a dynamic body by its velocity", Mover::Velocity}, PassCase{"a kinematic body by MovePosition", Mover::MovePosition},
          PassCase{"a kinematic body by its transform", Mover::Transform}}) {
        SCOPED_TRACE(c.name);
        // Each way of moving starts afresh. Entries left by an earlier one would break the exact
        // comparisons below.
        Restart();
        Box("zone", {0, 0, 0}, glm::vec3(2.0f)).SetIsTrigger(true);
        Box("rock", {0, 3, 0});  // two colliders that stand still never meet
        SphereCollider& ball = Ball("ball", {-4, 0, 0}, 0.5f, c.mover == Mover::Velocity ? BodyKind::Dynamic : BodyKind::Kinematic);
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.SetVelocity({6, 0, 0});
        for (int i = 1; i <= 90; ++i) {
            // 90 steps of 0.1 lead from x = -4 to 5, right through the zone. At 60 steps a second
            // a velocity of 6 gives the same pace.
            const glm::vec3 next(-4.0f + 0.1f * static_cast<float>(i), 0, 0);
            if (c.mover == Mover::MovePosition) body.MovePosition(next);
            if (c.mover == Mover::Transform) ball.GetTransform().SetPosition(next);
            Step();
        }
        // Makes sure that the ball did come out on the far side; without that the missing exits
        // below would be misleading.
        ASSERT_GT(PositionOf(ball).x, 3.0f);
        EXPECT_EQ(EntriesWith("zone.OnTriggerEnter"), Strings{"zone.OnTriggerEnter(ball)"});
        EXPECT_EQ(EntriesWith("zone.OnTriggerExit"), Strings{"zone.OnTriggerExit(ball)"});
        EXPECT_EQ(EntriesWith("ball.OnTriggerEnter"), Strings{"ball.OnTriggerEnter(zone)"});
        EXPECT_EQ(EntriesWith("ball.OnTriggerExit"), Strings{"ball.OnTriggerExit(zone)"});
        // Only the presence of Stay is checked, as its count depends on how many steps the ball
        // spends inside.
        EXPECT_FALSE(EntriesWith("zone.OnTriggerStay(ball)").empty());
        EXPECT_TRUE(EntriesWith("rock").empty());
        EXPECT_TRUE(EntriesWith("OnCollision").empty()) << "a trigger does not push";
    }
}

TEST_F(PhysicsContactEventsTest, ABodyDestroyedInItsOwnCallbackHearsAndRaisesNothingMore) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "destroyed at the end of the frame");
        Restart();
        Floor();
        SphereCollider& ball = Ball("ball", {0, 2, 0});
        // Falls beside the ball, out of its reach, to show that the floor's other contacts go on
        // after the ball is gone.
        Ball("witness", {3, 2, 0});
        ball.GetGameObject().AddComponent<OnFirstContact>([immediate](OnFirstContact& self) {
            GameObject* object = &self.GetGameObject();
            immediate ? Object::DestroyImmediate(object) : Object::Destroy(object);
        });
        Step(90);
        EXPECT_EQ(GameObject::Find("ball"), nullptr);
        const Strings heard = EntriesWith("ball");
        ASSERT_FALSE(heard.empty());
        // This holds for both kinds of destruction: even when the object lives on until the end of
        // the frame, neither a Stay nor an Exit may follow its own Enter.
        EXPECT_EQ(heard.back(), "ball.OnCollisionEnter(floor)") << "nothing after its own callback";
        EXPECT_TRUE(Journaled("floor.OnCollisionStay(witness)")) << "the others go on";
    }
}

TEST_F(PhysicsContactEventsTest, ATriggerABodyCarriesMovesWithItAndMeetsStaticColliders) {
    Box("post", {0, 0, 0});
    SphereCollider& carrier = Ball("carrier", {-4, 5, 0});
    Rigidbody& body = BodyOf(carrier);
    body.SetUseGravity(false);
    body.SetVelocity({6, 0, 0});
    GameObject& probe = carrier.GetGameObject().AddChild("probe");
    // Puts the probe at the height of the post while the carrier's ball flies 5 above, so only the
    // probe can touch the post. Having no Rigidbody of its own, its collider belongs to the
    // carrier's body.
    probe.GetTransform().SetLocalPosition({0, -5, 0});
    auto& sensor = probe.AddComponent<SphereCollider>();
    sensor.SetIsTrigger(true);
    // With its own log the probe hears under its own name, apart from the carrier.
    probe.AddComponent<ContactLog>(journal);
    Step(90);
    EXPECT_EQ(sensor.AttachedRigidbody(), &body);
    EXPECT_EQ(EntriesWith("post.OnTrigger").front(), "post.OnTriggerEnter(probe)");
    EXPECT_EQ(EntriesWith("post.OnTrigger").back(), "post.OnTriggerExit(probe)");
    // "OnTriggerE" matches Enter and Exit but leaves out Stay, whose count is not fixed.
    EXPECT_EQ(EntriesWith("carrier.OnTriggerE"), (Strings{"carrier.OnTriggerEnter(post)", "carrier.OnTriggerExit(post)"}))
        << "the body's object hears what its trigger meets; its own ball passes above the post";
}

// A collider that its component moves itself, as a character controller does.
class SelfMovingCapsule : public CapsuleCollider {
public:
    // The capsule has no Rigidbody, so this answer alone sets it apart from a static collider,
    // which would not meet the resting zone at all.
    bool MovesItself() const override { return true; }
};

TEST_F(PhysicsContactEventsTest, AColliderThatMovesItselfMeetsTriggersAndBodiesAsAKinematicBodyDoes) {
    Box("zone", {0, 1, 0}, glm::vec3(2.0f)).SetIsTrigger(true);
    Box("wall", {0, 1, 6}, glm::vec3(2.0f));
    GameObject& walker = GameObject::Create("walker");
    walker.GetTransform().SetPosition({-4, 1, 0});
    auto& capsule = walker.AddComponent<SelfMovingCapsule>();
    walker.AddComponent<ContactLog>(journal);
    for (int i = 1; i <= 80; ++i) {
        walker.GetTransform().SetPosition({-4.0f + 0.1f * static_cast<float>(i), 1, 0});
        Step();
    }
    EXPECT_EQ(EntriesWith("zone.OnTriggerE"), (Strings{"zone.OnTriggerEnter(walker)", "zone.OnTriggerExit(walker)"}));
    EXPECT_EQ(EntriesWith("walker.OnTriggerE"), (Strings{"walker.OnTriggerEnter(zone)", "walker.OnTriggerExit(zone)"}));

    // Into a static wall it passes unheard; a falling ball lands on it.
    journal.clear();
    // Sets the capsule into the static wall. As between a kinematic body and a static one, no
    // contact is raised, while the dynamic ball still meets the capsule.
    walker.GetTransform().SetPosition({0, 2, 6});
    SphereCollider& ball = Ball("ball", {0, 6, 6});
    Step(60);
    EXPECT_TRUE(EntriesWith("wall").empty());
    EXPECT_TRUE(Journaled("ball.OnCollisionEnter(walker)"));
    // The capsule's top is at 3, one above its centre, and the ball's radius adds 0.5.
    EXPECT_NEAR(PositionOf(ball).y, 3.5f, 0.05f) << "resting on the capsule's top, above the wall";
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 10, 6}, {0, -1, 0}, hit, Physics::kInfinity, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &ball);
    EXPECT_FALSE(Physics::CapsuleCast({-5, 1, 0}, {-5, 1.5f, 0}, 0.5f, {1, 0, 0}, hit, 3.0f, Physics::kAllLayers,
                                      QueryTriggerInteraction::Ignore, &capsule));
}

TEST_F(PhysicsContactEventsTest, DisablingAColliderEndsItsContactsAndIgnoredLayersPassThrough) {
    BoxCollider& floor = Floor();
    SphereCollider& ball = Ball("ball", {0, 1, 0});
    Step(60);
    ASSERT_TRUE(Journaled("ball.OnCollisionEnter(floor)"));

    journal.clear();
    floor.SetEnabled(false);
    Step();
    // The whole journal is compared: each side hears one Exit, the floor first, and no Stay slips
    // in for this step.
    EXPECT_EQ(journal, (Strings{"floor.OnCollisionExit(ball)", "ball.OnCollisionExit(floor)"}));
    Step(30);
    EXPECT_LT(PositionOf(ball).y, 0.0f) << "what rested on it falls";

    floor.SetEnabled(true);
    floor.GetGameObject().SetLayer(9);
    ball.GetGameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // Set for 8 and 9 but asked for 9 and 8: the rule holds in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    ball.GetTransform().SetPosition({0, 2, 0});
    // Moving the ball does not cancel the speed gained in the fall, so it is cleared by hand.
    BodyOf(ball).SetVelocity({0, 0, 0});
    journal.clear();
    Step(60);
    EXPECT_LT(PositionOf(ball).y, -1.0f);
    EXPECT_TRUE(journal.empty());

    ball.GetTransform().SetPosition({0, 2, 0});
    BodyOf(ball).SetVelocity({0, 0, 0});
    // Only the ball changes layer. The rule for 8 and 9 still stands but no longer covers this
    // pair, so the ball comes to rest with its centre one radius, 0.5, above the floor.
    ball.GetGameObject().SetLayer(0);  // off the ignored layer
    Step(60);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);

    // Layer 32 is one past the last valid index; the call logs an error and does not throw.
    Physics::IgnoreLayerCollision(32, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics.IgnoreLayerCollision: layers 32 and 1 must both lie in 0..31"));
}

TEST_F(PhysicsContactEventsTest, ACollisionTellsTheOtherColliderItsBodyAndTheContacts) {
    Floor();
    SphereCollider& ball = Ball("ball", {0, 2, 0});
    struct Seen : public Component, public ICollisionHandler {
        void OnCollisionEnter(const Collision& collision) override {
            // The details are taken over during the callback, because the collision is only lent
            // to it by reference.
            other = collision.collider;
            body = collision.rigidbody;
            contacts = collision.contacts.size();
            if (!collision.contacts.empty()) normal = collision.contacts.front().normal;
            approach = collision.relativeVelocity;
        }
        Collider* other = nullptr;
        // Starts as a marker that is not null and is only ever compared, so the null expected
        // below proves that the callback wrote it.
        Rigidbody* body = reinterpret_cast<Rigidbody*>(1);
        size_t contacts = 0;
        glm::vec3 normal{0.0f};
        glm::vec3 approach{0.0f};
    };
    Seen& seen = ball.GetGameObject().AddComponent<Seen>();
    Step(60);
    ASSERT_NE(seen.other, nullptr);
    EXPECT_EQ(seen.other->GetGameObject().Name(), "floor");
    EXPECT_EQ(seen.body, nullptr) << "the floor is static";
    EXPECT_GE(seen.contacts, 1u);
    EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f) << "from the floor toward the ball";
    // The velocity is the floor's relative to the ball, so a fall downward reads as positive. With
    // gravity of 9.81, falling 1.5 units gives about 5.4, well above 3.
    EXPECT_GT(seen.approach.y, 3.0f) << "the floor comes up at the falling ball";
}

}  // namespace
}  // namespace platform::testing
