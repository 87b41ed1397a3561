/*
 * Steps small 2D scenes and compares the journal of contact events with the exact entries, and
 * often the order, that are expected. The scenes end contacts by disabling, deactivating,
 * destroying, moving or ignoring layers, and change the world from inside a callback. The journal
 * collects entries from every object made through Box or Body, so tests clear it before the part
 * they want to compare whole, or filter it by a piece of text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTest.h"
#include "platform/physics2d/Physics2D.h"

namespace platform::testing {
namespace {

using ContactEventsTest = PhysicsTest;

using Strings = std::vector<std::string>;

// Runs an action when its object's collider first enters a trigger.
class OnTriggerEnter : public Component, public ITriggerHandler2D {
public:
    explicit OnTriggerEnter(std::function<void(OnTriggerEnter&)> action) : action_(std::move(action)) {}
    void OnTriggerEnter2D(Collider2D& /*other*/) override {
        // The flag is set before the action runs, so the action cannot be started a second time by
        // an event it causes itself.
        if (std::exchange(done_, true)) return;
        action_(*this);
    }

private:
    std::function<void(OnTriggerEnter&)> action_;
    bool done_ = false;
};

TEST_F(ContactEventsTest, DisablingAColliderOrDeactivatingItsObjectEndsItsContacts) {
    BoxCollider2D& ground = Ground();
    BoxCollider2D& ball = Body("ball", {0, 1.2f});
    // The ball's underside starts at 0.7 and the ground's top is at 0.5, so half a second is ample
    // to land.
    Step(30);
    ASSERT_TRUE(Journaled("ball.OnCollisionEnter2D(ground)"));

    journal.clear();
    ball.GetGameObject().SetActive(false);
    Step();
    EXPECT_EQ(journal, Strings{"ground.OnCollisionExit2D(ball)"}) << "an inactive object hears nothing itself";

    ball.GetGameObject().SetActive(true);
    Step();
    // Filtered, because the exit entry from the step before is still in the journal.
    EXPECT_EQ(EntriesWith("Enter"), (Strings{"ground.OnCollisionEnter2D(ball)", "ball.OnCollisionEnter2D(ground)"}));

    journal.clear();
    ground.SetEnabled(false);
    Step();
    EXPECT_EQ(journal, (Strings{"ground.OnCollisionExit2D(ball)", "ball.OnCollisionExit2D(ground)"}))
        << "a disabled collider's object still hears the end";
    // Half a second of free fall takes the ball about 1.2 m down from its resting height of 1.
    Step(30);
    EXPECT_LT(PositionOf(ball).y, 0.0f) << "what rested on it falls";
}

TEST_F(ContactEventsTest, StaticAndKinematicBodiesRaiseTheEventsOfTheTriggersTheyTouch) {
    for (RigidbodyType2D type : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
        SCOPED_TRACE(type == RigidbodyType2D::Static ? "static" : "kinematic");
        // Each type gets a fresh world, or the star and the character of the pass before would add
        // their own events.
        RestartEngine();
        Time::SetFixedDeltaTime(kDt);
        journal.clear();
        Box("star", {0, 0}, {1, 1}).isTrigger = true;
        Box("rock", {0.3f, 0}, {1, 1});  // no body: two colliders without one never meet
        BoxCollider2D& character = Body("character", {-5, 0}, type);
        Step();
        EXPECT_TRUE(journal.empty());

        // The character now spans x from -0.1 to 0.9 and overlaps both the star and the rock. Only
        // the star may report it: the rock is solid, and neither a static nor a kinematic body
        // collides with it.
        character.GetTransform().SetPosition({0.4f, 0, 0});
        Step();
        EXPECT_EQ(journal, (Strings{"star.OnTriggerEnter2D(character)", "character.OnTriggerEnter2D(star)"}));
        Step(3);
        character.GetTransform().SetPosition({5, 0, 0});
        Step();
        // The steps spent inside may add stay entries, so only the exits are compared.
        EXPECT_EQ(EntriesWith("Exit"), (Strings{"star.OnTriggerExit2D(character)", "character.OnTriggerExit2D(star)"}));
        EXPECT_TRUE(EntriesWith("rock").empty());
    }

    // A kinematic body carried through by its velocity.
    journal.clear();
    // This uses the star left by the loop's last pass. At 6 m/s the mover goes from x = -3 to 3 in
    // 60 steps, entering at x = -1 and leaving at x = 1, short of the character at 5.
    Rigidbody2D& mover = BodyOf(Body("mover", {-3, 0}, RigidbodyType2D::Kinematic));
    mover.SetVelocity({6, 0});
    Step(60);
    const Strings heard = EntriesWith("star.OnTrigger");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "star.OnTriggerEnter2D(mover)");
    EXPECT_EQ(heard.back(), "star.OnTriggerExit2D(mover)");
}

struct DestroyCase {
    const char* name;
    bool immediate;
};

// Both ways of destroying must look the same in the journal, although a deferred one leaves the
// object in place until the frame ends.
TEST_F(ContactEventsTest, ABodyDestroyedInItsTriggerCallbackHearsAndRaisesNothingMore) {
    for (const DestroyCase& c : {DestroyCase{"at the end of the frame", false}, DestroyCase{"at once", true}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Time::SetFixedDeltaTime(kDt);
        journal.clear();
        Box("zone", {0, 0}, {4, 4}).isTrigger = true;
        BoxCollider2D& ball = Body("ball", {0, 3});
        // Falls beside the ball without touching it, and shows that the step carries on for other
        // bodies after the destruction.
        Body("witness", {1.5f, 3});
        const bool immediate = c.immediate;
        // Added after the journal that Body attaches, so the ball's own enter entry is written
        // before the action destroys it.
        ball.GetGameObject().AddComponent<OnTriggerEnter>([immediate](OnTriggerEnter& self) {
            if (immediate) {
                Object::DestroyImmediate(&self.GetGameObject());
            } else {
                Object::Destroy(&self.GetGameObject());
            }
        });
        Step(90);
        EXPECT_EQ(GameObject::Find("ball"), nullptr);
        // The text matches the ball as listener and as the other party, so a later stay or exit on
        // either side would fail here.
        EXPECT_EQ(EntriesWith("ball"), (Strings{"zone.OnTriggerEnter2D(ball)", "ball.OnTriggerEnter2D(zone)"}));
        EXPECT_TRUE(Journaled("zone.OnTriggerExit2D(witness)")) << "the others go on";
    }
}

TEST_F(ContactEventsTest, ABodyMadeAndAShapeChangedInACallbackTakePartFromTheNextStep) {
    Ground();
    BoxCollider2D& zone = Box("zone", {0, 3}, {2, 2});
    zone.isTrigger = true;
    Body("ball", {0, 6});
    // The action runs while the physics step is delivering events, so the new body and the new
    // size have to wait for the next step.
    zone.GetGameObject().AddComponent<OnTriggerEnter>([this, &zone](OnTriggerEnter&) {
        Body("spawned", {5, 2});
        zone.size = {0.5f, 0.5f};
    });
    Step(120);
    EXPECT_TRUE(Journaled("ground.OnCollisionEnter2D(spawned)"));
    EXPECT_TRUE(Journaled("spawned.OnCollisionEnter2D(ground)"));
    EXPECT_TRUE(Journaled("zone.OnTriggerExit2D(ball)"));
    // The point lay inside the 2 by 2 zone, which reached x = 1; at a size of 0.5 it ends at x =
    // 0.25.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 3.0f}), nullptr) << "the zone shrank";
}

TEST_F(ContactEventsTest, IgnoredLayersPassThroughEachOther) {
    BoxCollider2D& ground = Ground();
    ground.GetGameObject().SetLayer(9);
    BoxCollider2D& ball = Body("ball", {0, 2});
    ball.GetGameObject().SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked in the opposite order, since the setting belongs to the pair.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    Step(60);
    // One second of free fall from y = 2 ends near -2.9, well below the ground.
    EXPECT_LT(PositionOf(ball).y, -1.0f);
    EXPECT_TRUE(journal.empty());

    Physics2D::IgnoreLayerCollision(8, 9, false);
    ball.GetTransform().SetPosition({0, 2, 0});
    Step(60);
    EXPECT_NEAR(PositionOf(ball).y, 1.0f, 0.03f);
    EXPECT_TRUE(Journaled("ball.OnCollisionEnter2D(ground)"));

    journal.clear();
    Physics2D::IgnoreLayerCollision(8, 9);  // while they touch
    Step();
    EXPECT_EQ(journal, (Strings{"ground.OnCollisionExit2D(ball)", "ball.OnCollisionExit2D(ground)"}));
    // The ball was at rest, so ending the contact must also set it moving again.
    Step(60);
    EXPECT_LT(PositionOf(ball).y, -1.0f);

    ball.GetTransform().SetPosition({0, 2, 0});
    ball.GetGameObject().SetLayer(0);  // off the ignored layer
    Step(60);
    EXPECT_NEAR(PositionOf(ball).y, 1.0f, 0.03f);

    // Layers run from 0 to 31; a pair outside that range is refused with an error, and asking
    // about one gives false.
    Physics2D::IgnoreLayerCollision(32, 1);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics2D.IgnoreLayerCollision: layers 32 and 1 must both lie in 0..31"));
}

TEST_F(ContactEventsTest, EachEngineHasAWorldOfItsOwn) {
    Physics2D::SetGravity({0, 5});
    Physics2D::IgnoreLayerCollision(1, 2);
    Body("ball", {0, 0});
    Step(10);
    RestartEngine();
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
    // The circle would cover the old ball, which had moved only a few centimetres, had it outlived
    // the restart.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10), nullptr);
    BoxCollider2D& ball = Body("ball", {0, 0});
    Step(10);
    EXPECT_LT(PositionOf(ball).y, 0.0f) << "the new world's gravity pulls down";
}

}  // namespace
}  // namespace platform::testing
