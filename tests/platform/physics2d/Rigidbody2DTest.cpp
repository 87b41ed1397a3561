/*
 * Checks how 2D bodies move: falling, resting and sleeping, changing type, frozen axes, forces,
 * interpolation, scene scale and refused input. Tests build bodies through PhysicsTest, step a
 * known number of frames and compare with values worked out by hand, at a step of 1/60 s unless a
 * test sets another. FirstContact adds the details of a first collision, which the journal's text
 * does not hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "PhysicsTest.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace platform::testing {
namespace {

using Rigidbody2DTest = PhysicsTest;

// Keeps what its object saw when it first touched something solid.
class FirstContact : public Component, public ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        // Later contacts are ignored, so the stored values stay those of the landing even if the
        // body bounces.
        if (touched) return;
        touched = true;
        frame = Time::FrameCount();
        relativeVelocity = collision.relativeVelocity;
        // On failure this leaves only the callback, with touched already set; the test goes on
        // with the normal and point at zero.
        ASSERT_FALSE(collision.contacts.empty());
        normal = collision.contacts.front().normal;
        point = collision.contacts.front().point;
        otherBody = collision.rigidbody;
    }

    bool touched = false;
    int64_t frame = 0;
    glm::vec2 relativeVelocity{0.0f};
    glm::vec2 normal{0.0f};
    glm::vec2 point{0.0f};
    // Stays null when the other collider has no body.
    Rigidbody2D* otherBody = nullptr;
};

struct Scale {
    const char* name;
    float unit;  // scene units in a metre
};

// A 1 m box dropped from 5 m onto a ground 1 m thick, in metres and in a scene of 100 units a metre.
TEST_F(Rigidbody2DTest, AFallingBodyLandsOnAStaticBoxRestsAndSleeps) {
    // Every length, speed and tolerance is multiplied by u, so both passes describe the same
    // motion and must give the same frames.
    for (const Scale& scale : {Scale{"metres", 1.0f}, Scale{"pixels", 100.0f}}) {
        SCOPED_TRACE(scale.name);
        RestartEngine();
        Time::SetFixedDeltaTime(kDt);
        journal.clear();
        const float u = scale.unit;
        Physics2D::SetUnitsPerMeter(u);
        // Gravity is given in scene units, so it has to grow with the scale: 981 units/s^2 at 100
        // units a metre.
        Physics2D::SetGravity({0.0f, -9.81f * u});
        Ground({0, 0}, glm::vec2(20, 1) * u);
        BoxCollider2D& ball = Body("ball", glm::vec2(0, 5) * u, RigidbodyType2D::Dynamic, glm::vec2(u));
        auto& first = ball.GetGameObject().AddComponent<FirstContact>();

        Step(150);
        // A free fall of 4 m takes 0.9 s, at 8.9 m/s.
        ASSERT_TRUE(first.touched);
        // The centre falls from 5 to 1, which takes sqrt(2 * 4 / 9.81) = 0.903 s, or about 54
        // frames; the window allows four either way.
        EXPECT_GE(first.frame, 50);
        EXPECT_LE(first.frame, 58);
        EXPECT_NEAR(first.relativeVelocity.x, 0.0f, 0.01f * u);
        // The value is the other side's velocity less the listener's own, 0 - (-8.9), hence
        // positive.
        EXPECT_NEAR(first.relativeVelocity.y, 8.9f * u, 0.4f * u) << "the ground stands still; the ball came down";
        EXPECT_EQ(first.otherBody, nullptr) << "the ground has no body";
        EXPECT_NEAR(first.normal.y, 1.0f, 1e-4f) << "from the ground toward the ball";
        EXPECT_NEAR(first.point.y, 0.5f * u, 0.03f * u);
        EXPECT_NEAR(PositionOf(ball).y, 1.0f * u, 0.03f * u) << "on the ground's top, Box2D's skin apart";
        EXPECT_NEAR(PositionOf(ball).x, 0.0f, 1e-3f * u);
        // Landing at 0.9 s leaves some 1.6 s of the 150 frames for the body to settle and fall
        // asleep.
        EXPECT_TRUE(BodyOf(ball).IsSleeping());

        ASSERT_GE(journal.size(), 4u);
        EXPECT_EQ(journal[0], "ground.OnCollisionEnter2D(ball)") << "the collider enabled first hears first";
        EXPECT_EQ(journal[1], "ball.OnCollisionEnter2D(ground)");
        for (size_t i = 2; i < journal.size(); ++i) EXPECT_NE(journal[i].find("OnCollisionStay2D"), std::string::npos) << journal[i];
        // The journal's length marks the start of sleep; the checks below count entries from here.
        const size_t whileAsleep = journal.size();
        const glm::vec2 rest = PositionOf(ball);
        Step(10);
        EXPECT_EQ(journal.size(), whileAsleep) << "no stay events while every body of the pair sleeps";
        EXPECT_EQ(PositionOf(ball), rest);

        ball.GetTransform().SetPosition({0, 5 * u, 0});  // moved from code: a teleport
        Step();
        // Exactly the two exits: the teleport ends the contact at the next step, without a last
        // stay entry.
        ASSERT_EQ(journal.size(), whileAsleep + 2);
        EXPECT_EQ(journal[whileAsleep], "ground.OnCollisionExit2D(ball)");
        EXPECT_EQ(journal[whileAsleep + 1], "ball.OnCollisionExit2D(ground)");
        EXPECT_FALSE(BodyOf(ball).IsSleeping());
        EXPECT_LT(PositionOf(ball).y, 5 * u) << "it falls again from where it was put";
    }
}

TEST_F(Rigidbody2DTest, TheBodyTypeSwitchesAtRunTime) {
    Rigidbody2D& body = BodyOf(Body("box", {0, 10}));
    Step(30);
    const glm::vec2 fallen = PositionOf(body);
    // Half a second of free fall is about 1.2 m, which leaves the box near 8.8.
    EXPECT_LT(fallen.y, 9.0f);

    body.SetBodyType(RigidbodyType2D::Static);
    Step(30);
    EXPECT_EQ(PositionOf(body), fallen) << "a static body stays";
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));

    body.SetBodyType(RigidbodyType2D::Kinematic);
    // Set after the switch, since the static body's velocity was zero. 2 m/s over 60 steps gives
    // the 2 m checked below.
    body.SetVelocity({2, 0});
    Step(60);
    EXPECT_NEAR(PositionOf(body).x, 2.0f, 1e-3f) << "a kinematic body keeps its velocity";
    EXPECT_EQ(PositionOf(body).y, fallen.y) << "and feels no gravity";

    body.SetBodyType(RigidbodyType2D::Dynamic);
    // Cleared so that the drop below can only come from gravity.
    body.SetVelocity({0, 0});
    Step(10);
    EXPECT_LT(PositionOf(body).y, fallen.y);
}

TEST_F(Rigidbody2DTest, FrozenAxesKeepTheirValuesAndAMoveReachesItsTarget) {
    Rigidbody2D& slider = BodyOf(Body("slider", {0, 5}));
    slider.SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    slider.SetVelocity({1, 0});
    slider.AddTorque(5, ForceMode2D::Impulse);
    Rigidbody2D& spinner = BodyOf(Body("spinner", {0, 20}));
    // Without gravity the spinner stays clear of the rest, and only its missing constraint sets
    // its turning apart from the slider's.
    spinner.SetGravityScale(0);
    spinner.AddTorque(5, ForceMode2D::Impulse);
    Step(60);
    EXPECT_NEAR(PositionOf(slider).x, 1.0f, 1e-3f);
    EXPECT_EQ(PositionOf(slider).y, 5.0f) << "gravity does not move a frozen axis";
    EXPECT_EQ(slider.Velocity().y, 0.0f);
    EXPECT_EQ(slider.AngularVelocity(), 0.0f);
    EXPECT_NEAR(slider.GetTransform().EulerAngles().z, 0.0f, 1e-4f);
    // A 1 kg box of 1 m has an inertia of 1/6 kg m^2, so the impulse gives 30 rad/s, about 1719
    // degrees a second, far above the bound.
    EXPECT_GT(std::abs(spinner.AngularVelocity()), 100.0f) << "the same torque turns a free body";

    // A kinematic pusher moved step by step through a resting ball pushes it aside.
    Ground();
    Rigidbody2D& pusher = BodyOf(Body("pusher", {-5, 1}, RigidbodyType2D::Kinematic));
    // Starts 0.02 above its resting height, so that it settles in the 30 steps before the push.
    BoxCollider2D& ball = Body("ball", {-3, 1.02f});
    Step(30);
    for (int i = 1; i <= 20; ++i) {
        // Each target is 0.1 m on, and every step must reach it exactly, even when the ball is in
        // the way. The faces start 1 m apart, so they meet after about ten moves.
        const glm::vec2 target(-5.0f + 0.1f * static_cast<float>(i), 1.0f);
        pusher.MovePosition(target);
        Step();
        EXPECT_NEAR(PositionOf(pusher).x, target.x, 1e-5f) << "step " << i;
    }
    EXPECT_EQ(pusher.Velocity(), glm::vec2(0.0f)) << "a move leaves the body's own velocity as it was";
    EXPECT_GT(PositionOf(ball).x, -3.0f + 0.05f) << "the ball was in the way";
    EXPECT_TRUE(Journaled("ball.OnCollisionEnter2D(pusher)"));
}

struct PushCase {
    ForceMode2D mode;
    float speed;             // after one step of 1/60 s, for 10 N on 2 kg
    // The inertia is 2 * (1 + 1) / 12 = 1/3, so an impulse of 1 gives 3 rad/s, and a force acting
    // for one step a sixtieth of that.
    float degreesPerSecond;  // for 1 N m on the same 1 m box (inertia 1/3 kg m^2)
};

TEST_F(Rigidbody2DTest, AForceActsOverAStepAndAnImpulseAtOnce) {
    const PushCase cases[] = {
        {ForceMode2D::Force, 10.0f / 2.0f / 60.0f, glm::degrees(3.0f / 60.0f)},
        {ForceMode2D::Impulse, 10.0f / 2.0f, glm::degrees(3.0f)},
    };
    float x = 0;
    for (const PushCase& c : cases) {
        // x moves on by 10 with each case, so the bodies of one pass do not touch those of the
        // last.
        Rigidbody2D& body = BodyOf(Body("body", {x += 10, 0}));
        body.SetMass(2);
        body.SetGravityScale(0);
        // Drag would slow the turning and spoil the comparison with the exact value.
        body.SetAngularDrag(0);
        body.AddForce({10, 0}, c.mode);
        body.AddTorque(1, c.mode);
        Rigidbody2D& kinematic = BodyOf(Body("kinematic", {x, 5}, RigidbodyType2D::Kinematic));
        kinematic.AddForce({10, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.speed, c.speed * 1e-3f);
        EXPECT_NEAR(body.AngularVelocity(), c.degreesPerSecond, c.degreesPerSecond * 1e-3f);
        EXPECT_EQ(kinematic.Velocity(), glm::vec2(0.0f)) << "forces move only dynamic bodies";
        // No new force is added; were the old one kept, the speed in the first case would double
        // here.
        Step();
        EXPECT_NEAR(body.Velocity().x, c.speed, c.speed * 1e-3f) << "a force lasts one step";
    }
}

TEST_F(Rigidbody2DTest, ABodyRidesAnEdgeWhosePointsChange) {
    GameObject& line = GameObject::Create("line");
    auto& edge = line.AddComponent<EdgeCollider2D>();
    // The middle point lies right under the ball, so it lands where two segments join.
    edge.SetPoints({{-5, 0}, {0, 0}, {5, 0}});
    // The line is not made through Box, so it needs its journal added by hand.
    line.AddComponent<ContactJournal>(journal);
    BoxCollider2D& ball = Body("ball", {0, 3});
    Step(120);
    EXPECT_NEAR(PositionOf(ball).y, 0.5f, 0.03f);
    EXPECT_TRUE(BodyOf(ball).IsSleeping());

    // The ball is asleep and nothing touches it but the line, so changing the points has to wake
    // it.
    edge.SetPoints({{-5, -2}, {5, -2}});
    Step(120);
    EXPECT_NEAR(PositionOf(ball).y, -1.5f, 0.03f) << "woken, it falls onto the new line";

    // The ball is at x = 0 and the line now starts at 10, so nothing is left to hold it.
    edge.SetPoints({{10, -2}, {20, -2}});
    Step(60);
    EXPECT_LT(PositionOf(ball).y, -4.0f) << "it falls through where the line was";
    EXPECT_TRUE(Journaled("ball.OnCollisionExit2D(line)"));
}

TEST_F(Rigidbody2DTest, AnInterpolatedBodyIsShownBetweenItsLastTwoSteps) {
    // Each step now lasts 1/30 s, so at 3 m/s a body moves 0.1 a step, and every second frame
    // falls between two steps.
    Time::SetFixedDeltaTime(2 * kDt);  // a step every other frame
    Rigidbody2D& smooth = BodyOf(Body("smooth", {0, 0}));
    Rigidbody2D& plain = BodyOf(Body("plain", {0, 5}));
    smooth.interpolation = RigidbodyInterpolation2D::Interpolate;
    for (Rigidbody2D* body : {&smooth, &plain}) {
        body->SetGravityScale(0);
        body->SetVelocity({3, 0});  // 0.1 a step
    }
    Step();
    EXPECT_EQ(PositionOf(smooth).x, 0.0f) << "no step yet";
    Step();
    EXPECT_NEAR(PositionOf(plain).x, 0.1f, 1e-5f);
    // The shown pose trails the simulated one by up to a step: it blends from the previous pose to
    // the latest, which is why the plain body is ahead.
    EXPECT_NEAR(PositionOf(smooth).x, 0.0f, 1e-5f) << "just after a step: the pose before it";
    Step();
    EXPECT_NEAR(PositionOf(plain).x, 0.1f, 1e-5f);
    EXPECT_NEAR(PositionOf(smooth).x, 0.05f, 1e-5f) << "half way to the next step: half way between the poses";

    smooth.GetTransform().SetPosition({7, 0, 0});  // a move from code wins over the blend
    // This frame runs a step. The blend has to start again from 7, not from the poses before the
    // move.
    Step();
    EXPECT_NEAR(PositionOf(smooth).x, 7.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, AChangeOfScaleKeepsEverythingWhereItIsInSceneUnits) {
    Ground();
    BoxCollider2D& ball = Body("ball", {0, 1.2f});
    Rigidbody2D& mover = BodyOf(Body("mover", {5, 5}, RigidbodyType2D::Kinematic));
    mover.SetVelocity({2, 0});
    Step(60);
    const glm::vec2 rest = PositionOf(ball);
    const float moved = PositionOf(mover).x;

    // The scale changes while bodies exist, so their poses, velocities and shapes must all be
    // carried over for the scene to look unchanged.
    Physics2D::SetUnitsPerMeter(0.5f);
    EXPECT_NEAR(mover.Velocity().x, 2.0f, 1e-5f);
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f)) << "gravity is given in scene units";
    Step(30);
    EXPECT_NEAR(PositionOf(ball).y, rest.y, 0.03f) << "the ball still rests on the ground";
    EXPECT_NEAR(PositionOf(ball).x, rest.x, 1e-3f);
    EXPECT_NEAR(PositionOf(mover).x, moved + 1.0f, 1e-3f) << "at 2 units a second";
    // The ray checks that the shapes were rescaled too: it must meet the ball's top, half a unit
    // above its centre.
    const RaycastHit2D top = Physics2D::Raycast({0, 5}, {0, -1});
    EXPECT_EQ(top.collider, &ball);
    EXPECT_NEAR(top.point.y, PositionOf(ball).y + 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, BadValuesAreRefusedWithOneLine) {
    // A width of zero makes the collider invalid, so the ball meets no ground.
    Ground({0, 0}, {0, 1});
    BoxCollider2D& ball = Body("ball", {0, 2});
    Rigidbody2D& body = BodyOf(ball);
    Step(60);
    EXPECT_LT(PositionOf(ball).y, -1.0f) << "a box of no width takes no part";
    // The bad size is there for all 60 steps, yet it is reported once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "BoxCollider2D on 'ground': the size (0, 1) is not above zero"), 1u) << "not every step";

    // Each refused call must leave the old value standing: the mass stays 1, the drag 0, and the
    // position finite after the step.
    body.SetMass(0);
    body.SetVelocity({NAN, 0});
    body.AddForce({INFINITY, 0});
    body.SetDrag(-1);
    body.MovePosition({0, NAN});
    Step();
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    EXPECT_TRUE(std::isfinite(PositionOf(ball).x) && std::isfinite(PositionOf(ball).y));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody2D.SetMass on 'ball': 0 is refused"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody2D.SetVelocity on 'ball': the velocity is not finite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody2D.AddForce on 'ball': the force is not finite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Rigidbody2D.MovePosition on 'ball': the position is not finite"));

    auto& edge = GameObject::Create("line").AddComponent<EdgeCollider2D>();
    // Two ways to fail: a single point makes no segment, and one point that is not finite spoils
    // the whole list. Each call logs its own error.
    edge.SetPoints({{0, 0}});
    edge.SetPoints({{0, 0}, {NAN, 1}});
    EXPECT_EQ(edge.Points().front(), glm::vec2(-0.5f, 0.0f)) << "the line stays as it was";
    EXPECT_EQ(log.Count(LogLevel::Error, "EdgeCollider2D.SetPoints on 'line': a line needs two finite points"), 2u);
    // Here the bad value goes in through the transform, past the body's own checks, so the physics
    // step has to catch it, and report it once over three steps.
    ball.GetTransform().SetPosition({NAN, 0, 0});
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Rigidbody2D on 'ball': the transform is not finite"), 1u);
}

}  // namespace
}  // namespace platform::testing
