/*
 * Tests for three NPC behaviours, a wander, a follow and an idle, run against a recording body
 * that keeps what they ask of it. A test sets a behaviour's fields, enables it or calls it
 * directly, and compares the recorded animations, moves, sounds and finishes with what it expects.
 * Fields are set before the enable, since enabling already starts an animation. A frame counts as
 * a sixtieth of a second, so a duration of 1 ends near frame 60. Equal duration bounds and chances
 * of 0 or 100 take the randomness out of timings and sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VoxelNPCSupport.h"
#include "games/voxel/npc/Follow.h"
#include "games/voxel/npc/Idle.h"
#include "games/voxel/npc/NPCSteering.h"
#include "games/voxel/npc/Wander.h"
#include "platform/characters/CharacterController.h"
#include "platform/physics/BoxCollider.h"

namespace games::voxel::testing {
namespace {

using VoxelNPCBehaviour = NPCWorldTest;

// The same rotation (either sign of the quaternion).
void ExpectSameRotation(glm::quat a, glm::quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

// With both bounds at 1 second the end falls near frame 60: nothing has finished after 58 frames,
// and one finish is counted by frame 62. The second "Walk" in the record is the restart, and by
// frame 122 that second run has ended too.
TEST_F(VoxelNPCBehaviour, AWanderEndsAfterItsDrawnTimeAndStartsAgainWithItsWalk) {
    RecordingBody* body = nullptr;
    Wander& wander = OnRecordingBody<Wander>({0.0f, 0.0f, 0.0f}, body);
    wander._minDuration = wander._maxDuration = 1.0f;
    wander._walkAnimation = "Walk";
    wander.SetEnabled(true);
    EXPECT_EQ(body->animations, std::vector<std::string>{"Walk"});
    Step(58);
    EXPECT_EQ(body->finished, 0);
    Step(4);
    EXPECT_EQ(body->finished, 1);
    EXPECT_EQ(body->animations, (std::vector<std::string>{"Walk", "Walk"}));
    Step(60);
    EXPECT_EQ(body->finished, 2);
    // It walked forward at its speed all along.
    ASSERT_FALSE(body->moves.empty());
    EXPECT_NEAR(glm::length(body->moves.back()), wander._speed, 1e-4f);
}

TEST_F(VoxelNPCBehaviour, OutsideItsAreaAWandererTurnsHomeEveryFrame) {
    RecordingBody* body = nullptr;
    Wander& wander = OnRecordingBody<Wander>({6.0f, 0.0f, 0.0f}, body);
    wander._wanderArea = {2.0f, 2.0f};
    // At speed 1 the 30 frames cover about half a unit, so from x = 6 the wanderer cannot reach
    // the edge at x = 2 during the loop. The duration of 100 keeps the wander from ending midway.
    wander._speed = 1.0f;
    wander._minDuration = wander._maxDuration = 100.0f;
    wander.SetEnabled(true);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const glm::vec3 position = wander.GetTransform().Position();
        ASSERT_GT(position.x, 2.0f) << "still outside";
        const glm::vec3 home = body->initialPosition - position;
        // Yaw 0 faces +z, hence atan2 takes x first. From x = 6 with home at the origin, atan2(-6,
        // 0) gives -90 degrees, which faces -x. The expected yaw is worked out anew after each
        // step, because the position has changed.
        ExpectSameRotation(wander.TargetRotation(), NPCSteering::Yaw(glm::degrees(std::atan2(home.x, home.z))));
    }
    // Turning toward home, it has come closer than it started.
    EXPECT_LT(wander.GetTransform().Position().x, 6.0f);
}

TEST_F(VoxelNPCBehaviour, TheWanderAreaIsStrictOnXAndZAndIgnoresHeight) {
    RecordingBody* body = nullptr;
    Wander& wander = OnRecordingBody<Wander>({0.0f, 0.0f, 0.0f}, body);
    // A home away from the origin shows that the area is measured from the initial position and
    // not from world zero.
    body->initialPosition = {10.0f, 0.0f, 20.0f};
    wander._wanderArea = {2.0f, 3.0f};
    // The area's first number bounds x and its second bounds z, each as a distance to either side.
    // An offset of 2.5 is therefore inside along z (below 3) but outside along x (above 2), and an
    // offset exactly on a bound counts as outside.
    const struct {
        glm::vec3 offset;
        bool inside;
    } cases[] = {{{0.0f, 0.0f, 0.0f}, true},   {{1.99f, 0.0f, 2.99f}, true}, {{2.0f, 0.0f, 0.0f}, false},
                 {{-2.0f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 3.0f}, false},  {{0.0f, 0.0f, -3.0f}, false},
                 {{0.0f, 0.0f, 2.5f}, true},   {{2.5f, 0.0f, 0.0f}, false},  {{0.0f, 50.0f, 0.0f}, true}};
    for (const auto& c : cases) {
        wander.GetTransform().SetPosition(body->initialPosition + c.offset);
        EXPECT_EQ(wander.IsInsideWanderArea(), c.inside) << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    }
}

TEST_F(VoxelNPCBehaviour, AnObstacleHitHeadOnOneUnitAwayTurnsToMinus80Degrees) {
    RecordingBody* body = nullptr;
    Wander& wander = OnRecordingBody<Wander>({0.0f, 0.0f, 0.0f}, body);
    // Its own capsule, around the ray origins, is not an obstacle.
    wander.GetGameObject().AddComponent<platform::CharacterController>();
    // Starting from 1 shows that a ray that hits nothing still writes the angle, as 0, rather than
    // leaving the caller's value in place.
    float angle = 1.0f;
    EXPECT_FALSE(wander.ForwardRayCast(angle, 0.0f));
    EXPECT_EQ(angle, 0.0f);
    wander.AvoidObstacles();
    EXPECT_FALSE(wander.IsTurningAround());

    // A wall whose face, at z = 1, looks back along -z.
    platform::GameObject& wall = platform::GameObject::Create("Wall");
    // The box is 1 deep around z = 1.5, so its near face lies at 1.5 - 0.5 = 1. It is added only
    // after the checks with a clear path, which need an empty scene.
    wall.GetTransform().SetPosition({0.0f, 0.5f, 1.5f});
    wall.AddComponent<platform::BoxCollider>().size = {10.0f, 2.0f, 1.0f};
    EXPECT_TRUE(wander.ForwardRayCast(angle, 0.0f));
    EXPECT_NEAR(angle, -80.0f, 1e-3f);
    wander.AvoidObstacles();
    EXPECT_TRUE(wander.IsTurningAround());
    ExpectSameRotation(wander.TargetRotation(), NPCSteering::Yaw(-80.0f));
}

TEST_F(VoxelNPCBehaviour, AFollowerStandsWithinFiveWalksToTenAndRunsBeyond) {
    // Both limits belong to the slower side: exactly 5 still stands and exactly 10 still walks.
    // The recorded move is a velocity, so its length is the speed itself (2 or 4) and not the
    // distance covered in a frame.
    const struct {
        float distance;
        float speed;
        const char* animation;
    } cases[] = {{3.0f, 0.0f, "Idle"}, {5.0f, 0.0f, "Idle"}, {5.5f, 2.0f, "Walk"}, {10.0f, 2.0f, "Walk"}, {10.5f, 4.0f, "Run"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        platform::GameObject& target = platform::GameObject::Create("Player");
        target.SetTag("Player");
        target.GetTransform().SetPosition({0.0f, 0.0f, c.distance});
        RecordingBody* body = nullptr;
        Follow& follow = OnRecordingBody<Follow>({0.0f, 0.0f, 0.0f}, body);
        follow._tagTarget = "Player";
        follow._idleAnimation = "Idle";
        follow._walkAnimation = "Walk";
        follow._runAnimation = "Run";
        follow.SetEnabled(true);
        Step();
        ASSERT_FALSE(body->moves.empty());
        EXPECT_NEAR(glm::length(body->moves.back()), c.speed, 1e-4f);
        EXPECT_EQ(body->animations.back(), c.animation);
        EXPECT_EQ(follow.Speed(), c.speed);
        // Both objects go before the next case, so that its lookup by tag can meet no target but
        // its own.
        platform::Object::DestroyImmediate(&target);
        platform::Object::DestroyImmediate(&follow.GetGameObject());
    }
    EXPECT_TRUE(recording.destination->Entries().empty());
}

TEST_F(VoxelNPCBehaviour, AFollowerWithoutATargetLogsOnceAndStandsIdle) {
    RecordingBody* body = nullptr;
    Follow& follow = OnRecordingBody<Follow>({0.0f, 0.0f, 0.0f}, body);
    follow._tagTarget = "Player";
    follow._idleAnimation = "Idle";
    follow._walkAnimation = "Walk";
    follow.SetEnabled(true);
    Step(10);
    const auto entries = recording.destination->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, logger::Level::Error);
    EXPECT_EQ(entries[0].msg, "[NPC] There is no target with the following tag: Player");
    // The body is moved in all ten frames even though there is nobody to follow, with a zero
    // vector, while the error is logged once and not once a frame.
    ASSERT_EQ(body->moves.size(), 10u);
    for (const glm::vec3 move : body->moves) EXPECT_EQ(move, glm::vec3(0.0f));
    EXPECT_EQ(body->animations.back(), "Idle");
    EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(VoxelNPCBehaviour, AnIdleSoundPlaysByItsChance) {
    const auto clip = platform::AudioClip::Create("Baa", 10, 1, 8000);
    // Chances of 0 and 100 make the outcome certain over 20 starts. The last case has a full
    // chance but no clip to choose from, and must come through without playing anything.
    const struct {
        int chance;
        bool withClip;
        size_t played;
    } cases[] = {{0, true, 0}, {100, true, 20}, {100, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        RecordingBody* body = nullptr;
        Idle& idle = OnRecordingBody<Idle>({0.0f, 0.0f, 0.0f}, body);
        idle._idleAnimations = {"Idle", "Graze"};
        if (c.withClip) idle._sound = {clip};
        idle._chanceToPlaySound = c.chance;
        // No frame is stepped here: the animation and the sound are both chosen inside the enable.
        // The disable in between is needed to make the next enable a real change, which gives 20
        // starts and 20 recorded animations.
        for (int start = 0; start < 20; ++start) {
            idle.SetEnabled(true);
            idle.SetEnabled(false);
        }
        EXPECT_EQ(body->sounds.size(), c.played);
        for (const auto& sound : body->sounds) EXPECT_EQ(sound, clip);
        ASSERT_EQ(body->animations.size(), 20u);
        for (const std::string& animation : body->animations) EXPECT_TRUE(animation == "Idle" || animation == "Graze") << animation;
        platform::Object::DestroyImmediate(&idle.GetGameObject());
    }
}

TEST_F(VoxelNPCBehaviour, AnIdleOfEqualDurationsEndsAfterExactlyThatTimeStandingStill) {
    RecordingBody* body = nullptr;
    Idle& idle = OnRecordingBody<Idle>({0.0f, 0.0f, 0.0f}, body);
    idle._idleAnimations = {"Idle"};
    idle._minDuration = idle._maxDuration = 0.5f;
    idle.SetEnabled(true);
    // Half a second is 30 frames. Checking at 29 and at 31 leaves one frame on either side for
    // rounding in the summed frame times.
    Step(29);
    EXPECT_EQ(body->finished, 0);
    Step(2);
    EXPECT_EQ(body->finished, 1);
    for (const glm::vec3 move : body->moves) EXPECT_EQ(move, glm::vec3(0.0f));
}

}  // namespace
}  // namespace games::voxel::testing
