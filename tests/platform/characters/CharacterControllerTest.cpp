/*
 * Drives a CharacterController through a stepped physics world and checks where it comes to rest,
 * what it touches and what it reports. A test builds its obstacles, calls Player(), sets the
 * walker's speed and then steps the world. In each fixed step the Walker on the same object passes
 * that speed to SimpleMove and gathers grounding, side contacts and hit names. A few tests call
 * Move directly, without a step, to see the effect of a single move. Sixty steps amount to one
 * second, so a speed of 2 covers about 2 units in Step(60).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "physics/WorldTest.h"
#include "platform/characters/CharacterController.h"
#include "platform/characters/IControllerColliderHitHandler.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/BoxMesh.h"

namespace platform::testing {
namespace {

// Walks its controller at `speed` in every fixed step, and notes what the controller runs into.
class Walker : public Component, public IControllerColliderHitHandler {
public:
    // Zero until a test sets it, so a new player stands still but is still moved by SimpleMove in
    // every step.
    glm::vec3 speed{0.0f};
    // A set, so a collider touched in sixty steps in a row counts as one name and a test can
    // compare the whole content.
    std::set<std::string> hits;
    bool everGrounded = false;
    bool touchedSides = false;

    void FixedUpdate() override {
        CharacterController& controller = *GetComponent<CharacterController>();
        // The move stands on the left of the ||. The other way round, the short circuit would skip
        // SimpleMove from the first grounded step on and the controller would stop walking.
        everGrounded = controller.SimpleMove(speed) || everGrounded;
        // Read after the move, so the flags belong to this step. They are gathered over the run
        // because a side contact may be gone again by the last step.
        touchedSides = touchedSides || HasFlag(controller.GetCollisionFlags(), CollisionFlags::Sides);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.insert(hit.collider->GetGameObject().Name()); }
};

// A controller 2 high with a radius of 0.5 and a step offset of 0.3; its feet (the capsule's
// bottom) a skin above the floor, whose top is at y = 0.
class CharacterControllerTest : public WorldTest {
protected:
    CharacterControllerTest() { Floor(); }

    // Makes the player and points controller and walker at it, so it must run before a test uses
    // either, and again after Restart(). The ContactLog writes the object's trigger messages to
    // the journal that EntriesWith searches.
    CharacterController& Player(glm::vec3 feet = {0, 0, 0}) {
        GameObject& object = GameObject::Create("player");
        // The position is the capsule's centre: half the height of 2, plus 0.08 for the skin,
        // above the feet asked for. Feet at y = 0 put the centre at 1.08.
        object.GetTransform().SetPosition(feet + glm::vec3(0, 1.0f + 0.08f, 0));
        controller = &object.AddComponent<CharacterController>();
        walker = &object.AddComponent<Walker>();
        object.AddComponent<ContactLog>(journal);
        return *controller;
    }
    // Takes off only the half height, not the skin, so a player resting on the floor has its feet
    // at skinWidth and not at 0.
    glm::vec3 Feet() const { return PositionOf(*controller) - glm::vec3(0, 1.0f, 0); }
    // A block whose near face is at x = 1, `height` high, from z = -2 to 2.
    BoxCollider& Block(float height) { return Box("block", {3, height * 0.5f, 0}, {4, height, 4}); }
    // A ramp rising toward +x at `degrees`, through the floor's top at x = 0.
    BoxCollider& Ramp(float degrees) {
        // The turn is about the box's centre, half a unit below y = 0. The upper surface over x =
        // 0 therefore lies slightly higher as the angle grows: 0.5 / cos(20°) - 0.5, about 0.03,
        // at 20 degrees.
        BoxCollider& ramp = Box("ramp", {0, -0.5f, 0}, {12, 1, 6});
        ramp.GetTransform().SetEulerAngles({0, 0, degrees});
        return ramp;
    }

    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterControllerTest, ClimbsAStepBelowItsOffsetAndStopsAtOneAbove) {
    struct Case {
        float height;
        bool climbs;
    };
    // The two heights lie on either side of the step offset of 0.3.
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.height));
        Restart();
        // Restart() is followed by a new floor here, since the one laid by the constructor belongs
        // to the world before it.
        Floor();
        Block(c.height);
        Player();
        walker->speed = {2, 0, 0};
        // Two seconds at speed 2 are 4 units when nothing is in the way. That is well past the
        // block's near face at x = 1 and short of its far one at x = 5.
        Step(120);
        if (c.climbs) {
            EXPECT_GT(Feet().x, 2.0f);
            EXPECT_NEAR(Feet().y, c.height + controller->skinWidth, 0.03f);
        } else {
            // Its rounded bottom may pass close by the block's edge, but it does not get onto it.
            EXPECT_GT(Feet().x, 0.5f - controller->skinWidth - 0.01f);
            // The centre stops a radius before the face, 1 - 0.5 = 0.5, less the skin when the
            // side of the capsule meets it squarely.
            EXPECT_LT(Feet().x, 0.5f + 0.01f);
            EXPECT_NEAR(Feet().y, controller->skinWidth, 0.03f);
            EXPECT_TRUE(walker->touchedSides);
        }
        EXPECT_TRUE(controller->IsGrounded());
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    Box("wall", {0, 1.5f, 2.0f}, {20, 3, 1});  // its face at z = 1.5
    Player();
    walker->speed = {2, 0, 2};
    Step(60);
    // Only the motion into the wall is lost: the centre stays at 1.5 - 0.5 - 0.08 = 0.92 while x
    // goes on growing.
    EXPECT_NEAR(PositionOf(*controller).z, 1.5f - 0.5f - controller->skinWidth, 0.03f);
    // Along the wall at the speed's share along it, less the first stretch toward the wall.
    EXPECT_GT(PositionOf(*controller).x, 1.5f);
    EXPECT_TRUE(walker->touchedSides);
    // An exact comparison: the ground underfoot is reported as a hit like the wall, and nothing
    // else may be.
    EXPECT_EQ(walker->hits, std::set<std::string>({"floor", "wall"}));
}

TEST_F(CharacterControllerTest, StandsGroundedOnASlopeBelowTheLimitAndSlidesOffASteeperOne) {
    struct Case {
        float degrees;
        bool stands;
    };
    // The slope limit lies between these two angles.
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE("slope " + std::to_string(c.degrees));
        Restart();
        // No floor is laid, because the player starts below y = 0: with its feet near -0.95 on the
        // gentle slope and near -3.26 on the steep one.
        Ramp(c.degrees);
        // Above the ramp's top face at x = -2.
        Player({-2, -2.0f * std::tan(glm::radians(c.degrees)) + 0.2f, 0});
        // Half a second to come down onto the ramp, so that the distance measured afterwards is
        // sliding and not the first drop.
        Step(30);
        const glm::vec3 settled = PositionOf(*controller);
        Step(60);
        if (c.stands) {
            EXPECT_TRUE(controller->IsGrounded());
            EXPECT_LT(glm::distance(PositionOf(*controller), settled), 0.01f);
        } else {
            // Touching the steep slope is not enough to count as grounded.
            EXPECT_FALSE(controller->IsGrounded());
            EXPECT_LT(PositionOf(*controller).x, settled.x - 0.5f);  // down the slope, toward -x
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpAndDownAGentleRampOnTheGround) {
    Ramp(20.0f);
    Player({-3, -3.0f * std::tan(glm::radians(20.0f)), 0});
    walker->speed = {2, 0, 0};
    bool alwaysGrounded = true;
    for (int i = 0; i < 150; ++i) {
        Step();
        // The first six steps are left out while the capsule settles on the ramp. After that a
        // single step off the ground fails the test.
        if (i > 5) alwaysGrounded = alwaysGrounded && controller->IsGrounded();
    }
    EXPECT_TRUE(alwaysGrounded);
    // The rounded bottom touches the ramp to the side of its lowest point, which stays about 0.03
    // higher at this angle, and the skin adds to that. Hence a wider tolerance than on flat
    // ground.
    EXPECT_NEAR(Feet().y, Feet().x * std::tan(glm::radians(20.0f)), 0.15f);
    walker->speed = {-2, 0, 0};
    for (int i = 0; i < 90; ++i) {
        Step();
        // No steps are left out going down: each one moves the controller away from the falling
        // surface, and it must be brought back onto it within the same step.
        alwaysGrounded = alwaysGrounded && controller->IsGrounded();
    }
    EXPECT_TRUE(alwaysGrounded);
}

TEST_F(CharacterControllerTest, StandsOnAMeshColliderAndFollowsItsEdits) {
    GameObject& chunk = GameObject::Create("chunk");
    MeshCollider& surface = chunk.AddComponent<MeshCollider>();
    surface.SetSharedMesh(BoxMesh({0, 1.5f, 0}, {4, 1, 4}));  // a block with its top at y = 2
    Player({0, 2, 0});
    Step(30);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, 2.0f + controller->skinWidth, 0.03f);

    surface.SetSharedMesh(BoxMesh({0, 0.5f, 0}, {4, 1, 4}));  // the block dug down to y = 1
    // The mesh changes under a standing controller, which has to fall a full unit. That takes a
    // bit under half a second, so one second leaves time to settle.
    Step(60);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, 1.0f + controller->skinWidth, 0.03f);
}

TEST_F(CharacterControllerTest, EntersAndLeavesATriggerOnce) {
    BoxCollider& gate = Box("gate", {2, 1, 0}, {0.5f, 2, 4});
    gate.SetIsTrigger(true);
    Player();
    walker->speed = {3, 0, 0};
    Step(120);
    EXPECT_GT(PositionOf(*controller).x, 4.0f);
    // The capsule overlaps the gate for many steps, yet each side gets one message. Journal
    // entries name the receiver first and the other object in brackets.
    EXPECT_EQ(EntriesWith("gate.OnTriggerEnter(player)").size(), 1u);
    EXPECT_EQ(EntriesWith("gate.OnTriggerExit(player)").size(), 1u);
    EXPECT_EQ(EntriesWith("player.OnTriggerEnter(gate)").size(), 1u);
    // A trigger lets the controller through and is not reported to the hit handler either.
    EXPECT_EQ(walker->hits.count("gate"), 0u);
}

TEST_F(CharacterControllerTest, CarriesAChildColliderIntoTriggersWithoutBumpingIntoIt) {
    BoxCollider& gate = Box("gate", {2, 1, 0}, {0.5f, 2, 4});
    gate.SetIsTrigger(true);
    Player();
    GameObject& head = GameObject::Create("head");
    head.GetTransform().SetParent(&controller->GetTransform(), false);
    head.GetTransform().SetLocalPosition({0, 0.6f, 0});
    // The sphere reaches from 0.3 to 0.9 above the capsule's centre and lies wholly inside it. If
    // the controller collided with its own child, it would be pushed in every step.
    head.AddComponent<SphereCollider>().radius = 0.3f;
    walker->speed = {3, 0, 0};
    Step(120);
    EXPECT_GT(PositionOf(*controller).x, 4.0f);
    EXPECT_NEAR(Feet().y, controller->skinWidth, 0.03f) << "not pushed off its own head";
    EXPECT_EQ(walker->hits.count("head"), 0u);
    EXPECT_EQ(EntriesWith("gate.OnTriggerEnter(head)").size(), 1u);
    EXPECT_EQ(EntriesWith("gate.OnTriggerExit(head)").size(), 1u);
}

TEST_F(CharacterControllerTest, IsPushedOutOfWhatItOverlaps) {
    Box("crate", {0.6f, 1, 0}, {1, 2, 1});  // its face at x = 0.1, inside the capsule
    Player();
    // A single tiny move without a step: resolving the overlap is part of Move itself. The centre
    // goes from 0 to 0.1 - 0.5 - 0.08 = -0.48.
    controller->Move({0, -0.01f, 0});
    EXPECT_NEAR(PositionOf(*controller).x, 0.1f - 0.5f - controller->skinWidth, 0.01f);  // out, and a skin off
    const CharacterCapsule capsule = controller->WorldCapsule();
    EXPECT_TRUE(Physics::OverlapCapsule(capsule.Bottom(), capsule.Top(), capsule.radius, Physics::kAllLayers,
                                        QueryTriggerInteraction::Ignore, controller)
                    .empty());
}

TEST_F(CharacterControllerTest, PassesThroughLayersItsLayerIgnores) {
    BoxCollider& ghost = Box("ghost", {2, 1, 0}, {0.5f, 2, 4});
    ghost.GetGameObject().SetLayer(8);
    // The player's layer is never set, so the pair (0, 8) relies on new objects starting on layer
    // 0. If the ghost were solid, the player would stop before x = 1.25.
    Physics::IgnoreLayerCollision(0, 8);
    Player();
    walker->speed = {3, 0, 0};
    Step(90);
    EXPECT_GT(PositionOf(*controller).x, 3.0f);
}

TEST_F(CharacterControllerTest, KeepsTheBodyOnItsObjectAsleep) {
    Player();
    Rigidbody& body = controller->GetGameObject().AddComponent<Rigidbody>();
    Step();
    body.Sleep();
    controller->SetEnabled(false);  // frozen: asleep, no collider
    const glm::vec3 frozen = PositionOf(*controller);
    // The walker keeps calling SimpleMove on the disabled controller, with a speed of zero.
    // Neither that nor gravity may shift the object at all, hence the exact comparison below.
    Step(60);
    EXPECT_EQ(PositionOf(*controller), frozen);
    EXPECT_TRUE(body.IsSleeping());

    controller->SetEnabled(true);
    body.WakeUp();
    walker->speed = {1, 0, 0};
    Step(60);
    EXPECT_NEAR(Feet().y, controller->skinWidth, 0.03f);
    // One second at speed 1: the awake body on the same object adds nothing to the controller's
    // motion.
    EXPECT_NEAR(PositionOf(*controller).x, 1.0f, 0.05f);
}

TEST_F(CharacterControllerTest, RefusesMovesItCannotMake) {
    Player();
    const glm::vec3 start = PositionOf(*controller);
    EXPECT_EQ(controller->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the motion is not finite"));
    controller->radius = 0.0f;
    controller->Move({1, 0, 0});
    controller->Move({1, 0, 0});
    // Two moves with the bad radius give one message, so a fault that lasts does not fill the log
    // in every step.
    EXPECT_EQ(log.Count(LogLevel::Error, "its radius must be above zero"), 1u);
    // Restored so that being disabled is the only reason left to refuse the next move.
    controller->radius = 0.5f;
    controller->SetEnabled(false);
    controller->Move({1, 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not active and enabled"));
    // Checked once at the end for all the refused moves. No step is run in this test, so the
    // walker has not moved the player either.
    EXPECT_EQ(PositionOf(*controller), start);
}

}  // namespace
}  // namespace platform::testing
