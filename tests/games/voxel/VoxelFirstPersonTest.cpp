/*
 * Drives the first-person controller through virtual axes and buttons on a real capsule and floor,
 * and checks the movement that comes out. The fixture builds the scene and runs one frame. Each
 * test then sets input, steps whole frames and reads the capsule's height, the controller's public
 * state or the tool's animation. Input takes effect only when a frame is stepped, so the helpers
 * pair every button change with a step. Expected values are worked out from frames of a sixtieth
 * of a second: speed times time for walking and flying, and thrown-body motion for jumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;
using platform::VirtualInput;

constexpr float kStanding = 1.08f;  // the capsule's centre on the floor

// A player standing on a floor (its top at y = 0), the fixed step as long as a frame: the voxel
// controller with a scene gravity multiplier of 1.5, its camera, and a tool node bobbing under it.
class VoxelFirstPersonTest : public platform::testing::EngineTest {
protected:
    VoxelFirstPersonTest() {
        // With one physics step per frame, a count of frames is also a count of physics steps, and
        // the distances expected below can be worked out from it.
        platform::Time::SetFixedDeltaTime(kDt);
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) VirtualInput::RegisterVirtualAxis(axis);
        GameObject& floor = GameObject::Create("Floor");
        // The box is 1 unit tall, so a centre at -0.5 puts its top at exactly y = 0.
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<platform::BoxCollider>().size = {200.0f, 1.0f, 200.0f};

        GameObject& object = GameObject::Create("Player");
        object.GetTransform().SetPosition({0.0f, kStanding, 0.0f});
        capsule = &object.AddComponent<platform::CharacterController>();
        GameObject& eye = object.AddChild("Eye");
        eye.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        camera = &eye.AddComponent<platform::Camera>();
        GameObject& tool = eye.AddChild("ToolNode");
        bobbing = &tool.AddComponent<platform::Animation>();
        // The clip must not run by itself, or the bobbing test could not tell that the controller
        // started it.
        bobbing->playAutomatically = false;
        player = &object.AddComponent<FirstPersonController>();
        player->m_Camera = camera;
        // Set before the first step below, so that the controller meets this value when it starts
        // and can keep it as the scene's default.
        player->m_GravityMultiplier = 1.5f;
        player->_toolBobbing = bobbing;
        player->_toolBobbingAnimationClip = MakeToolBobbingClip({0.3f, -0.3f, 0.5f});
        Step();
    }

    // Zero when standing on the floor: a centre at y = 3.58 gives 2.5.
    float Height() const { return capsule->GetTransform().Position().y - kStanding; }
    // Presses and releases "Jump" in turn at the given frames from now, and gives the greatest height
    // of the flight, up to the landing.
    float Flight(std::vector<int> toggles) {
        float highest = 0.0f;
        bool left = false;
        for (int frame = 0; frame < 600; ++frame) {
            // The position in the list decides the action: even entries press, odd ones release.
            // {0, 6} presses before frame 0 and releases before frame 6, so the button is down for
            // six steps. The frames must be distinct, since a repeated one is found only at its
            // first place, and the list must not be empty because its last entry is read below.
            const auto toggle = std::find(toggles.begin(), toggles.end(), frame);
            if (toggle != toggles.end()) {
                if ((toggle - toggles.begin()) % 2 == 0) {
                    VirtualInput::SetButtonDown("Jump");
                } else {
                    VirtualInput::SetButtonUp("Jump");
                }
            }
            Step();
            highest = std::max(highest, Height());
            // The capsule may still count as grounded on the first frames. Without this flag the
            // loop would take that for the landing and stop before the jump.
            left = left || !capsule->IsGrounded();
            // Landing alone is not enough: the loop also runs to the last toggle, so the button is
            // up again before the next flight starts.
            if (left && capsule->IsGrounded() && frame >= toggles.back()) break;
        }
        // A capsule still in the air after 600 frames, ten seconds, fails here instead of looping
        // on.
        EXPECT_TRUE(capsule->IsGrounded());
        return highest;
    }
    // Needs at least 1: with 0 both toggles fall on frame 0 and the release is never sent.
    float Jump(int heldFrames) { return Flight({0, heldFrames}); }
    void Release(const char* button) {
        VirtualInput::SetButtonUp(button);
        Step();
    }
    // A switch button: pressed and released, the release seen on the second frame.
    void Switch(const char* button) {
        Press(button);
        Release(button);
    }
    // Leaves the button held on return, which lets a test press a second one meanwhile.
    void Press(const char* button) {
        VirtualInput::SetButtonDown(button);
        Step();
    }

    platform::CharacterController* capsule = nullptr;
    platform::Camera* camera = nullptr;
    platform::Animation* bobbing = nullptr;
    FirstPersonController* player = nullptr;
};

TEST_F(VoxelFirstPersonTest, EnteringFlyModeLiftsThePlayerByADyingLiftToAHover) {
    Switch(FirstPersonController::m_FlyEnableKey);
    EXPECT_TRUE(player->Flying());
    EXPECT_EQ(player->m_GravityMultiplier, 0.0f);
    // The lift starts at 5 units per second; the tolerance covers what it has lost in the frame or
    // two already run.
    EXPECT_NEAR(player->m_FlySpeed, 5.0f, 0.1f);
    Step(29);  // half a second
    EXPECT_NEAR(player->m_FlySpeed, 2.5f, 0.1f);
    EXPECT_TRUE(player->InitialJumpThrust());
    Step(31);
    EXPECT_EQ(player->m_FlySpeed, 0.0f);
    EXPECT_FALSE(player->InitialJumpThrust());
    const float hover = Height();
    // A speed falling evenly from 5 to 0 over one second averages 2.5, hence a climb of 2.5 units.
    EXPECT_NEAR(hover, 2.5f, 0.15f);
    Step(60);
    // With the gravity multiplier at 0 and no speed left, nothing moves the player for another
    // second.
    EXPECT_NEAR(Height(), hover, 1e-3f);
}

TEST_F(VoxelFirstPersonTest, TheFlyButtonsSetTheVerticalSpeedByTheirLastPressOrRelease) {
    Switch(FirstPersonController::m_FlyEnableKey);
    Step(10);
    Press(FirstPersonController::m_FlyUpKey);
    EXPECT_FALSE(player->InitialJumpThrust());  // a fly button ends the lift
    EXPECT_EQ(player->m_FlySpeed, 5.0f);
    const float before = Height();
    Step(30);
    // Thirty frames are half a second, so 5 units per second give 2.5 units.
    EXPECT_NEAR(Height() - before, 2.5f, 0.1f);  // 5 units per second

    Press(FirstPersonController::m_FlyDownKey);  // while up is held
    EXPECT_EQ(player->m_FlySpeed, -5.0f);
    Release(FirstPersonController::m_FlyUpKey);  // down is still held
    // Letting go of either button stops the movement, even the one that no longer set the
    // direction.
    EXPECT_EQ(player->m_FlySpeed, 0.0f);
    const float stopped = Height();
    Step(20);
    EXPECT_NEAR(Height(), stopped, 1e-3f);
}

TEST_F(VoxelFirstPersonTest, AHeldJumpRisesUntilReleasedOrForAtMostTheLongestJumpTime) {
    // 0.29 s is 17.4 frames, so rounding in the summed time cannot shift the cut-off from one
    // frame to the next.
    player->m_MaxJumpTime = 0.29f;  // between two steps
    const float tapped = Jump(1);
    const float atMost = Jump(20);  // a third of a second: held past the longest time
    const float heldLong = Jump(60);
    EXPECT_LT(tapped + 1.0f, atMost);
    EXPECT_NEAR(heldLong, atMost, 0.05f);
    // Rising at the jump speed for 0.29 s, then as a thrown body under 1.5 times gravity.
    const float speed = player->m_JumpSpeed;
    // The first term is the powered rise, the second the height v²/2g still gained after it.
    EXPECT_NEAR(heldLong, speed * 0.29f + speed * speed / (2.0f * 9.81f * 1.5f), 0.3f);

    // A second press in the air does not rise again before landing.
    const float once = Jump(6);
    Step(60);
    // The second press comes at frame 12, in mid-air, and is held for 30 frames; if it lifted the
    // player, the flight would top the single six-frame jump.
    EXPECT_NEAR(Flight({0, 6, 12, 42}), once, 0.02f);
}

TEST_F(VoxelFirstPersonTest, JumpModeRestoresTheScenesGravityMultiplier) {
    EXPECT_EQ(player->DefaultGravityMultiplier(), 1.5f);
    Switch(FirstPersonController::m_FlyEnableKey);
    EXPECT_EQ(player->m_GravityMultiplier, 0.0f);
    Switch(FirstPersonController::m_JumpEnableKey);
    EXPECT_FALSE(player->Flying());
    EXPECT_EQ(player->m_GravityMultiplier, 1.5f);
    // Only a few frames of the lift have run, yet the player is already off the floor and has
    // somewhere to fall from.
    const float lifted = Height();
    EXPECT_GT(lifted, 0.0f);
    Step(90);
    EXPECT_NEAR(Height(), 0.0f, 0.03f);  // fell back to the floor
}

TEST_F(VoxelFirstPersonTest, WalksAtTheStickSpeedAndThreeTimesThatWithLeftShift) {
    player->m_UseHeadBob = false;
    const struct {
        float stick;
        bool shift;
        float speed;
    } cases[] = {{1.0f, false, 1.0f}, {0.5f, false, 0.5f}, {1.0f, true, 3.0f}};
    for (const auto& c : cases) {
        // The trace reads 1, 0.5 or 11, which tells the three cases apart in a failure.
        SCOPED_TRACE(c.stick + (c.shift ? 10.0f : 0.0f));
        engine().GetInput().InjectKey(platform::KeyCode::LeftShift, c.shift);
        VirtualInput::SetAxis("Vertical", c.stick);
        // One frame lets the new stick and key take hold before the start is measured.
        Step();
        const float start = capsule->GetTransform().Position().z;
        // Sixty frames make one second, so the distance covered equals the speed.
        Step(60);
        EXPECT_NEAR(capsule->GetTransform().Position().z - start, player->m_WalkSpeed * c.speed, 0.1f * c.speed);
    }
}

TEST_F(VoxelFirstPersonTest, ForceOrientationTurnsTheBodyAndLeavesTheCameraPitch) {
    const glm::quat pitch = camera->GetTransform().LocalRotation();
    player->ForceOrientation({0.0f, 90.0f, 0.0f});
    // The turn has to outlast a frame of the controller's own update, not just the call.
    Step();
    const glm::vec3 forward = player->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    EXPECT_EQ(camera->GetTransform().LocalRotation(), pitch);
}

TEST_F(VoxelFirstPersonTest, TheToolBobsWhileWalkingOnTheGroundAndFreezesAtRest) {
    const char* clip = "ToolBobbing";
    VirtualInput::SetAxis("Vertical", 1.0f);
    Step(10);
    // Asserted, because the following lines read the state of this clip.
    ASSERT_TRUE(bobbing->IsPlaying(clip));
    EXPECT_EQ(bobbing->GetState(clip).Speed(), 1.0f);
    VirtualInput::SetAxis("Vertical", 0.0f);
    Step(3);
    EXPECT_EQ(bobbing->GetState(clip).Speed(), 0.0f);
    const float frozen = bobbing->GetState(clip).Time();
    Step(10);
    // Exact equality holds because a speed of 0 adds nothing to the clip's time; the bob is held
    // in place, not rewound.
    EXPECT_EQ(bobbing->GetState(clip).Time(), frozen);
}

}  // namespace
}  // namespace games::voxel::testing
