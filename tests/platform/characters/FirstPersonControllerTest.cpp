/*
 * Plays a first-person player through virtual axes, a virtual button and an injected key, and
 * checks its motion, its camera and the sounds it starts. The fixture builds the whole player and
 * runs one step, so each test begins with a started controller on the floor. Tests then set an
 * input, which stays as set until changed, and step the world. ClipLog watches the audio source
 * after each frame, and Played() counts the starts by the beginning of the clip's name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "physics/WorldTest.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/characters/CharacterController.h"
#include "platform/characters/FirstPersonController.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/rendering/Camera.h"

namespace platform::testing {
namespace {

// Notes every clip its object's audio source starts, by name.
class ClipLog : public Component {
public:
    std::vector<std::string> played;

    void LateUpdate() override {
        AudioSource& source = *GetComponent<AudioSource>();
        const bool playing = source.IsPlaying() && source.Clip();
        // A start shows as another clip or as a playback time that went backwards: step1 at 0.03
        // followed by step1 at 0.01 is a second start.
        if (playing && (source.Clip() != last_ || source.Time() < lastTime_)) played.push_back(source.Clip()->Name());
        // Silence clears the clip, so the same one played again after a pause counts as new.
        last_ = playing ? source.Clip() : nullptr;
        lastTime_ = playing ? source.Time() : 0.0f;
    }

private:
    std::shared_ptr<AudioClip> last_;
    float lastTime_ = 0.0f;
};

// A player on the floor (top at y = 0): controller, first-person controller, audio source and a
// camera child 0.8 above its centre; the walking, look and jump inputs registered.
class FirstPersonControllerTest : public WorldTest {
protected:
    FirstPersonControllerTest() {
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) VirtualInput::RegisterVirtualAxis(axis);
        VirtualInput::RegisterVirtualButton("Jump");
        Floor();
        GameObject& object = GameObject::Create("player");
        object.GetTransform().SetPosition({0, 1.08f, 0});
        controller = &object.AddComponent<CharacterController>();
        object.AddComponent<AudioSource>();
        clips = &object.AddComponent<ClipLog>();
        GameObject& eye = GameObject::Create("eye");
        eye.GetTransform().SetParent(&object.GetTransform());
        eye.GetTransform().SetLocalPosition({0, 0.8f, 0});
        camera = &eye.AddComponent<Camera>();
        player = &object.AddComponent<FirstPersonController>();
        player->m_Camera = camera;
        player->m_FootstepSounds = {Clip("step1"), Clip("step2"), Clip("step3")};
        player->m_JumpSound = Clip("jump");
        player->m_LandSound = Clip("land");
        // Runs only after the camera and clips are assigned, so the controller has them from its
        // first frame on.
        Step();
    }
    static std::shared_ptr<AudioClip> Clip(const char* name) {
        // 2205 samples at 44100 a second last 0.05 seconds, about three frames, so a footstep is
        // over well before the next is due.
        auto clip = AudioClip::Create(name, 2205, 1, 44100);
        return clip;
    }
    glm::vec3 Position() const { return PositionOf(*controller); }
    int Played(const std::string& prefix) const {
        int count = 0;
        // rfind from position 0 can match only at the start of the name, so "step" counts step1,
        // step2 and step3 alike.
        for (const std::string& name : clips->played) count += name.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    CharacterController* controller = nullptr;
    FirstPersonController* player = nullptr;
    Camera* camera = nullptr;
    ClipLog* clips = nullptr;
};

TEST_F(FirstPersonControllerTest, WalksAlongItsHeadingAndRunsWithLeftShift) {
    player->m_UseHeadBob = false;
    player->GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    // The look keeps its own target rotations. Without taking them afresh here, its next update
    // would turn the player back to the heading it had before.
    player->m_MouseLook.Init(player->GetTransform(), camera->GetTransform());
    VirtualInput::SetAxis("Vertical", 1.0f);
    // One second, so the distance covered can be compared with the speed directly.
    Step(60);
    const glm::vec3 walked = Position();
    EXPECT_NEAR(walked.x, player->m_WalkSpeed, 0.2f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    EXPECT_TRUE(controller->IsGrounded());

    engine().GetInput().InjectKey(KeyCode::LeftShift, true);
    Step(60);
    EXPECT_NEAR(Position().x - walked.x, player->m_RunSpeed, 0.2f);
    EXPECT_GT(camera->fieldOfView, 60.0f);  // widened while running
    EXPECT_GT(Played("step"), 2);
}

TEST_F(FirstPersonControllerTest, TurnsWithTheLookAxes) {
    VirtualInput::SetAxis("Mouse X", 1.8f);  // 90 degrees a frame at the sensitivity of 50
    Step();
    // Back to zero after one frame, as the axis would otherwise add another 90 degrees in every
    // following one.
    VirtualInput::SetAxis("Mouse X", 0.0f);
    VirtualInput::SetAxis("Vertical", 1.0f);
    Step(30);
    // After a quarter turn to the right, forward is +x, so the walk must show in x and leave z at
    // zero.
    EXPECT_GT(Position().x, 1.0f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, JumpsOnAPressAndLandsWithItsSounds) {
    VirtualInput::SetButtonDown("Jump");
    Step(2);
    VirtualInput::SetButtonUp("Jump");
    float highest = 0.0f;
    bool left = false;
    // The flight lasts 2 x 10 / (9.81 x 2), about 1.02 seconds or 61 steps, so 120 steps take in
    // the landing.
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, Position().y);
        left = left || !controller->IsGrounded();
    }
    // Jump speed 10 against gravity 9.81 x 2: about 2.5 up.
    EXPECT_NEAR(highest - 1.08f, 10.0f * 10.0f / (2.0f * 9.81f * 2.0f), 0.3f);
    EXPECT_TRUE(left);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position().y, 1.08f, 0.03f);
    EXPECT_EQ(Played("jump"), 1);
    // One landing in all: the player's first contact with the floor during setup makes no sound.
    EXPECT_EQ(Played("land"), 1);
}

TEST_F(FirstPersonControllerTest, BobsTheCameraWhileWalkingAndSettlesItAtRest) {
    VirtualInput::SetAxis("Vertical", 1.0f);
    // Both start on the far side of the resting height of 0.8, so the first sample replaces each
    // of them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Step();
        lowest = std::min(lowest, camera->GetTransform().LocalPosition().y);
        highest = std::max(highest, camera->GetTransform().LocalPosition().y);
    }
    EXPECT_GT(highest - lowest, 0.05f);
    VirtualInput::SetAxis("Vertical", 0.0f);
    Step(5);
    // The bob may not leave an offset behind: the camera returns to the height the fixture gave
    // it.
    EXPECT_NEAR(camera->GetTransform().LocalPosition().y, 0.8f, 1e-5f);
}

TEST_F(FirstPersonControllerTest, PushesALooseBodyItWalksInto) {
    BoxCollider& crate = Box("crate", {0, 0.5f, 2}, {1, 1, 1}, BodyKind::Dynamic);
    VirtualInput::SetAxis("Vertical", 1.0f);
    Step(60);
    // The crate starts with its near face at z = 1.5, straight ahead. A centre beyond 2.05 means
    // that it was pushed and did not just block the way.
    EXPECT_GT(PositionOf(crate).z, 2.05f);
}

TEST_F(FirstPersonControllerTest, WithoutACharacterControllerItStaysStillAndSaysSo) {
    GameObject& lone = GameObject::Create("lone");
    // The camera is assigned, so that its absence cannot be what the component complains about.
    lone.AddComponent<FirstPersonController>().m_Camera = camera;
    Step(3);
    // Once in three steps: the message is not repeated in every frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "FirstPersonController on 'lone' needs a CharacterController"), 1u);
}

}  // namespace
}  // namespace platform::testing
