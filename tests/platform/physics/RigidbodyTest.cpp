/*
 * Runs bodies through fixed steps of 1/60 s and checks where they end up, how fast they move and
 * whether they sleep. Expected values come from simple mechanics, with tolerances where contacts
 * are involved. A test that needs several independent runs calls `Restart` before each one, and
 * references to objects of an earlier run are not used after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WorldTest.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"

namespace platform::testing {
namespace {

using PhysicsRigidbodyTest = WorldTest;

// The fall of 2.5 units takes about 0.7 s, so after 120 steps the box lies still, its centre half
// its height above the floor. Sleep comes later than rest, hence the further 180 steps. The
// journal must hold exactly one enter event for each side of the contact, so a box that bounced
// off and landed again would fail.
TEST_F(PhysicsRigidbodyTest, ABoxFallingOntoAFloorComesToRestOnItAndSleeps) {
    Floor();
    BoxCollider& box = Box("box", {0, 3, 0}, glm::vec3(1.0f), BodyKind::Dynamic);
    Step(120);
    EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.02f) << "its bottom on the floor's top";
    EXPECT_NEAR(PositionOf(box).x, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(BodyOf(box).Velocity()), 0.0f, 0.05f);
    EXPECT_EQ(EntriesWith("Enter"), (std::vector<std::string>{"floor.OnCollisionEnter(box)", "box.OnCollisionEnter(floor)"}));
    Step(180);
    EXPECT_TRUE(BodyOf(box).IsSleeping());
    EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.02f);
}

// Six tilted boxes, shifted sideways and stacked with gaps, fall into a pile, where a small
// difference in contact order would soon grow. The positions are compared exactly, without a
// tolerance.
TEST_F(PhysicsRigidbodyTest, TheSameStepsGiveTheSamePoses) {
    const auto run = [this] {
        Restart();
        Floor();
        std::vector<Collider*> bodies;
        for (int i = 0; i < 6; ++i) {
            BoxCollider& box = Box("box", {0.3f * static_cast<float>(i), 1.0f + 1.2f * static_cast<float>(i), 0.1f * static_cast<float>(i)},
                                   glm::vec3(1.0f), BodyKind::Dynamic);
            box.GetTransform().SetEulerAngles({10.0f * static_cast<float>(i), 20.0f, 0.0f});
            bodies.push_back(&box);
        }
        Step(90);
        // Positions are copied out because the next run restarts the world, and the collider
        // pointers do not outlast it.
        std::vector<glm::vec3> poses;
        for (Collider* body : bodies) poses.push_back(PositionOf(*body));
        return poses;
    };
    EXPECT_EQ(run(), run());
}

// A mesh collider is looked at only when it tells of a change, unless it has a material, whose values
// may change in place.
TEST_F(PhysicsRigidbodyTest, AMaterialsValuesChangedInPlaceReachTheCollidersThatShareIt) {
    for (const float bounciness : {0.0f, 1.0f}) {
        SCOPED_TRACE(bounciness);
        Restart();
        auto material = std::make_shared<PhysicMaterial>();
        GameObject& ground = GameObject::Create("ground");
        // The square extends from its object's origin to 20 in x and z, so this shift puts its
        // middle under the ball.
        ground.GetTransform().SetPosition({-10, 0, -10});
        auto& surface = ground.AddComponent<MeshCollider>();
        surface.SetSharedMesh(Square(20, 0));
        surface.SetSharedMaterial(material);
        SphereCollider& ball = Ball("ball", {0, 2, 0});
        // Ball and ground share the material, so both sides of the contact bring the same
        // bounciness.
        ball.SetSharedMaterial(material);
        // One step runs with the material's first values, so that the assignment below changes a
        // material already in use.
        Step();
        material->bounciness = bounciness;
        Step(50);  // down in about 0.55 s
        // Measuring starts after the landing, or the starting height of 2 would count as a bounce.
        // The 30 frames take in the top of the rebound, about 1.1 s after the drop, while a ball
        // that does not bounce stays near its radius of 0.5.
        float highest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            highest = std::max(highest, PositionOf(ball).y);
        }
        if (bounciness > 0.0f) {
            EXPECT_GT(highest, 1.2f) << "it bounces back up";
        } else {
            EXPECT_LT(highest, 0.6f) << "it stays on the ground";
        }
    }
}

// A sleeping body is not moved by the simulation, so without the wake-up it would stay on the
// floor under the new gravity. It must be awake at once, before a step. Half a second at 5 upwards
// then lifts it by about 0.6, from 0.5 to above 1.
TEST_F(PhysicsRigidbodyTest, AChangeOfGravityWakesRestingBodies) {
    Floor();
    BoxCollider& box = Box("box", {0, 0.5f, 0}, glm::vec3(1.0f), BodyKind::Dynamic);
    Step(200);
    ASSERT_TRUE(BodyOf(box).IsSleeping());
    Physics::SetGravity({0, 5, 0});
    EXPECT_FALSE(BodyOf(box).IsSleeping());
    Step(30);
    EXPECT_GT(PositionOf(box).y, 1.0f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // of a 2 kg body pushed by 10, after one step of 1/60 s
};

// `Force` and `Impulse` are divided by the mass of 2, `Acceleration` and `VelocityChange` are not.
// The first and `Acceleration` also act over the step's time: 10 / 2 / 60 is about 0.083, whereas
// the impulse gives 10 / 2 = 5 at once.
TEST_F(PhysicsRigidbodyTest, ForcesActByTheirMode) {
    for (const ForceCase& c :
         {ForceCase{"force", ForceMode::Force, 5.0f * kDt}, ForceCase{"acceleration", ForceMode::Acceleration, 10.0f * kDt},
          ForceCase{"impulse", ForceMode::Impulse, 5.0f}, ForceCase{"velocity change", ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Rigidbody& body = BodyOf(Ball("ball", {0, 0, 0}));
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        body.AddForce({10, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(PhysicsRigidbodyTest, DragConstraintsAndKinematicMoves) {
    Rigidbody& slowed = BodyOf(Ball("slowed", {0, 0, 0}));
    slowed.SetUseGravity(false);
    slowed.SetDrag(3.0f);
    slowed.SetVelocity({6, 0, 0});
    Rigidbody& held = BodyOf(Ball("held", {0, 5, 0}));
    held.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    held.SetVelocity({1, 0, 0});
    Step();
    // Drag divides the speed by 1 + drag * step: 6 / 1.05 is about 5.71 after one step.
    EXPECT_NEAR(slowed.Velocity().x, 6.0f / (1.0f + 3.0f * kDt), 1e-4f);
    // Together with the step above this makes 60 steps, one second, so the held ball gets 1 unit
    // along x at its speed of 1.
    Step(59);
    EXPECT_FLOAT_EQ(PositionOf(held).y, 5.0f) << "gravity does not move a frozen axis";
    EXPECT_NEAR(PositionOf(held).x, 1.0f, 0.02f);

    // A kinematic box moved into a resting ball pushes it aside and ends where it was sent.
    Floor();
    SphereCollider& ball = Ball("ball", {0, 0.5f, 5});
    BoxCollider& pusher = Box("pusher", {-3, 0.5f, 5}, glm::vec3(1.0f), BodyKind::Kinematic);
    Step(30);
    for (int i = 1; i <= 60; ++i) {
        // Each step gets its own target, 0.05 further on. The pusher's front reaches the ball at
        // about the 40th and ends at x = 0.5, which puts the ball's centre near 1 or beyond.
        BodyOf(pusher).MovePosition({-3.0f + 0.05f * static_cast<float>(i), 0.5f, 5.0f});
        Step();
    }
    EXPECT_NEAR(PositionOf(pusher).x, 0.0f, 1e-4f);
    EXPECT_GT(PositionOf(ball).x, 0.9f);
    EXPECT_TRUE(Journaled("ball.OnCollisionEnter(pusher)"));
}

// A refused value leaves the former one in place, here the defaults. No step runs, so gravity has
// not changed the velocity when it is compared with zero.
TEST_F(PhysicsRigidbodyTest, BadValuesAreRefused) {
    Rigidbody& body = BodyOf(Ball("ball", {0, 0, 0}));
    body.SetMass(0.0f);
    body.SetDrag(-1.0f);
    body.SetVelocity({std::nanf(""), 0, 0});
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody.SetMass on 'ball': 0 is refused; the value stays as it was"));
    Physics::SetGravity({0, std::nanf(""), 0});
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));
}

}  // namespace
}  // namespace platform::testing
