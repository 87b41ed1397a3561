/*
 * Feeds look axes to a MouseLook and checks how it shares the turn between two objects: yaw goes
 * to the character, pitch to the camera that is its child. Init takes the starting rotations, and
 * each LookRotation adds the axes to kept targets and turns the objects to them, at once or
 * smoothed. Tests call Look() directly, mostly without running a frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/characters/MouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class MouseLookTest : public EngineTest {
protected:
    MouseLookTest() {
        VirtualInput::RegisterVirtualAxis("Mouse X");
        VirtualInput::RegisterVirtualAxis("Mouse Y");
        camera.GetTransform().SetParent(&character.GetTransform());
        look.Init(character.GetTransform(), camera.GetTransform());
    }
    // One look update with the axes at (x, y).
    void Look(float x, float y) {
        VirtualInput::SetAxis("Mouse X", x);
        VirtualInput::SetAxis("Mouse Y", y);
        look.LookRotation(character.GetTransform(), camera.GetTransform());
    }
    glm::vec3 CameraForward() const { return camera.GetTransform().Forward(); }

    // Both objects are made by these initialisers, after the engine of the base class and before
    // the constructor's body, which already links them.
    GameObject& character = GameObject::Create("Player");
    GameObject& camera = GameObject::Create("Camera");
    MouseLook look;
};

TEST_F(MouseLookTest, TheHorizontalAxisTurnsTheCharacterAndTheVerticalOneTiltsTheCamera) {
    look.XSensitivity = 90.0f;
    look.YSensitivity = 45.0f;
    Look(1.0f, 0.0f);  // a quarter turn to the right
    EXPECT_NEAR(glm::distance(character.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    Look(0.0f, 1.0f);  // up by 45 degrees, along the character's new heading
    // The camera inherits the quarter turn from its parent, so its forward is (0.707, 0.707, 0).
    EXPECT_NEAR(CameraForward().y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(CameraForward().x, std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(character.GetTransform().Up(), glm::vec3(0, 1, 0));  // the body stays upright
}

TEST_F(MouseLookTest, ThePitchStopsAtTheClamp) {
    look.YSensitivity = 50.0f;
    Look(0.0f, 3.0f);  // 150 degrees up asked: 90 given
    EXPECT_NEAR(CameraForward().y, 1.0f, 1e-5f);
    Look(0.0f, -1.0f);  // and down from there at once
    // The clamp acts on the kept target and not just on the result: 90 - 50 = 40 degrees. Had 150
    // been kept, the look would still be at 100.
    EXPECT_NEAR(CameraForward().y, std::sin(glm::radians(40.0f)), 1e-5f);
    look.clampVerticalRotation = false;
    Look(0.0f, 2.0f);  // 140 up: over the top
    // 40 + 100 = 140 degrees, whose cosine is negative, so the camera looks backwards.
    EXPECT_LT(CameraForward().z, 0.0f);
}

TEST_F(MouseLookTest, ASetCharacterTargetTurnsTheCharacterOnTheNextUpdate) {
    look.SetCharacterTargetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // Setting the target alone turns nothing; the next update applies it.
    EXPECT_EQ(character.GetTransform().Forward(), glm::vec3(0, 0, 1));
    Look(0.0f, 0.0f);
    EXPECT_NEAR(glm::distance(character.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST_F(MouseLookTest, SmoothingTurnsPartOfTheWayEachFrame) {
    look.smooth = true;
    look.XSensitivity = 90.0f;
    Step();  // a frame time for the smoothing to read
    Look(1.0f, 0.0f);
    const glm::vec3 forward = character.GetTransform().Forward();
    EXPECT_GT(forward.x, 0.0f);
    // Below 0.5 means less than 30 of the 90 degrees in the first update.
    EXPECT_LT(forward.x, 0.5f);
    // With the axes at zero the target stays at 90 degrees, and each call closes part of the
    // remaining gap.
    for (int i = 0; i < 120; ++i) Look(0.0f, 0.0f);
    EXPECT_NEAR(character.GetTransform().Forward().x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
