/*
 * Checks how a finger, the key axis, the pause and the lives together decide a character's
 * horizontal velocity. Tests give finger positions in world units, which Touch turns into screen
 * points, and then read the body's velocity after a frame. The axis comes before the finger, and a
 * pause or a lack of lives overrides both.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GiftarooTestSupport.h"
#include "games/giftaroo/MobileTouchMovement.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/Camera.h"

namespace games::giftaroo::testing {
namespace {

constexpr float kSpeed = 6.0f;

// A character at the origin under an orthographic camera 10 units high over a 1280 × 720 screen.
class MobileTouchMovementTest : public GiftarooTest {
protected:
    // Gravity is off so that only the movement changes the body. Lives is static and is set here
    // because a zero left by another test would keep the character still.
    MobileTouchMovementTest() {
        platform::GameObject& cameraObject = platform::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;

        platform::GameObject& character = platform::GameObject::Create("Character");
        body = &character.AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        movement = &character.AddComponent<MobileTouchMovement>();
        movement->moveSpeed = kSpeed;
        movement->character = body;
        movement->mainCamera = camera;
        movement->isPaused = isPaused;
        ScoreAndLoseCondition::Lives = 3;
    }

    // The camera shows 10 units over 720 pixels, or 72 pixels per unit, so a world x of 3 becomes
    // 640 + 216 = 856 on the screen.
    void Touch(platform::TouchPhase phase, float worldX) {
        const glm::vec3 screen = camera->WorldToScreenPoint({worldX, 0.0f, 0.0f});
        engine().GetInput().InjectTouch(0, phase, {screen.x, screen.y});
    }
    float Velocity() const { return body->Velocity().x; }

    // The movement holds this same object, so a test that updates the value pauses the movement
    // directly.
    std::shared_ptr<gamesframework::BoolVariable> isPaused = std::make_shared<gamesframework::BoolVariable>();
    platform::Camera* camera = nullptr;
    platform::Rigidbody2D* body = nullptr;
    MobileTouchMovement* movement = nullptr;
};

TEST_F(MobileTouchMovementTest, AHeldFingerKeepsTheLastVelocityUntilItMovesOrLifts) {
    Touch(platform::TouchPhase::Began, 3.0f);
    Step();
    EXPECT_EQ(Velocity(), 0.0f) << "a touch that begins changes nothing";
    Touch(platform::TouchPhase::Moved, 4.0f);
    Step();
    EXPECT_EQ(Velocity(), kSpeed);
    Step(3);  // held still
    EXPECT_EQ(Velocity(), kSpeed);
    Touch(platform::TouchPhase::Moved, -4.0f);
    Step();
    EXPECT_EQ(Velocity(), -kSpeed);
    Touch(platform::TouchPhase::Ended, -4.0f);
    // The lifting finger still counts as a touch in this frame, so the velocity lasts until the
    // next one, which has none.
    Step();
    EXPECT_EQ(Velocity(), -kSpeed) << "the frame the finger lifts";
    Step();
    EXPECT_EQ(Velocity(), 0.0f) << "no finger: the character stops";
}

// At speed 6 a step covers about a tenth of a unit, more than the 0.06 left to the finger. Moving
// at full speed would overshoot, so the character is placed on the finger and its velocity is
// zero.
TEST_F(MobileTouchMovementTest, AFingerWithinOneStepPutsTheCharacterOnIt) {
    const float y = body->GetTransform().Position().y;
    Touch(platform::TouchPhase::Began, 0.05f);
    Step();
    Touch(platform::TouchPhase::Moved, 0.06f);
    Step();
    EXPECT_NEAR(body->GetTransform().Position().x, 0.06f, 1e-3f);
    EXPECT_EQ(body->GetTransform().Position().y, y);
    EXPECT_EQ(Velocity(), 0.0f);
}

TEST_F(MobileTouchMovementTest, TheKeysAxisWinsOverTheFingerAndPauseOrNoLivesStopIt) {
    platform::VirtualInput::RegisterVirtualAxis(MobileTouchMovement::kHorizontalAxis);
    // The axis points left and the finger right, so the sign tells which one won: half of 6 to the
    // left is -3, while the finger would give +6.
    platform::VirtualInput::SetAxis(MobileTouchMovement::kHorizontalAxis, -0.5f);
    Touch(platform::TouchPhase::Moved, 4.0f);
    Step();
    EXPECT_EQ(Velocity(), -0.5f * kSpeed);

    isPaused->UpdateValue(true);
    Step();
    EXPECT_EQ(Velocity(), 0.0f);

    // The pause is lifted before the lives are taken, so each cause is tested alone. The axis is
    // still at -0.5, so without the stop the velocity would return to -3.
    isPaused->UpdateValue(false);
    ScoreAndLoseCondition::Lives = 0;
    Step();
    EXPECT_EQ(Velocity(), 0.0f);
}

}  // namespace
}  // namespace games::giftaroo::testing
