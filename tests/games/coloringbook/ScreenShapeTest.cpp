/*
 * Builds scenes on screens of different shapes and checks what the components derive from width
 * and height. Open sets the screen size, wires an inactive scene, activates it and runs one frame,
 * after which the first test reads the chosen picker, the order of the colours and the camera
 * size. The second test needs no scene and checks a split-screen camera by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/CameraScaler.h"
#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColorPickerController.h"
#include "games/coloringbook/GameController.h"
#include "games/coloringbook/SplitScreenCameraAspectController.h"
#include "games/coloringbook/ToolsController.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

// The canvas scene's controller and camera on a screen of the given shape.
class ScreenShapeTest : public platform::testing::EngineTest {
protected:
    // The screen size is set before the scene exists, so the components see it from their first
    // frame. A second call overwrites the pointers to the first scene, so the caller has to
    // destroy root_ before opening another.
    void Open(int width, int height) {
        engine().Device().screenWidth = width;
        engine().Device().screenHeight = height;
        platform::GameObject& root = platform::GameObject::Create("CanvasScene");
        root_ = &root;
        root.SetActive(false);
        platform::GameObject& cameraObject = root.AddChild("Main Camera");
        camera_ = &cameraObject.AddComponent<platform::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 5.0f;
        cameraObject.AddComponent<CameraScaler>()._mainCamera = camera_;

        horizontal_ = &Picker(root, "HorizontalColorPicker");
        vertical_ = &Picker(root, "VerticalColorPicker");
        controller_ = &root.AddChild("GameController").AddComponent<GameController>();
        // Three different colours make a reversed order visible. The random list needs an entry
        // too, since a palette with an empty list is refused.
        controller_->_colorJson = std::make_shared<platform::TextAsset>(
            "palette", R"({"colors": ["#111111", "#222222", "#333333"], "random_colors": ["#FFFFFF"]})");
        controller_->_horizontalColorPicker = horizontal_;
        controller_->_verticalColorPicker = vertical_;
        controller_->_toolsController = &root.AddChild("Tools").AddComponent<ToolsController>();
        controller_->_camera = camera_;
        controller_->_colorHelper = &root.AddChild("Helper").AddComponent<ColorHelper>();
        root.SetActive(true);
        Step();
    }
    static ColorPickerController& Picker(platform::GameObject& root, const char* name) {
        platform::GameObject& object = root.AddChild(name);
        object.AddRectTransform();
        object.AddComponent<platform::CanvasGroup>();
        return object.AddComponent<ColorPickerController>();
    }

    platform::GameObject* root_ = nullptr;
    platform::Camera* camera_ = nullptr;
    ColorPickerController* horizontal_ = nullptr;
    ColorPickerController* vertical_ = nullptr;
    GameController* controller_ = nullptr;
};

TEST_F(ScreenShapeTest, TheScreenShapeChoosesThePickerTheEntryOrderAndTheCameraSize) {
    const std::vector<std::string> fileOrder{"#111111", "#222222", "#333333"};
    const std::vector<std::string> reversed{"#333333", "#222222", "#111111"};
    // The size of 5 suits 16:9, and narrower screens enlarge it by (16 / 9) / aspect: 1440 x 1080
    // is 4:3 and gives about 6.67, 1620 x 1080 is 1.5 and gives about 5.93. Wider screens keep 5.
    // The change from the horizontal to the vertical picker falls between the aspects 1.33 and
    // 1.5.
    const struct {
        int width;
        int height;
        bool vertical;
        float orthographicSize;
    } cases[] = {
        {1440, 1080, false, 5.0f * (16.0f / 9.0f) / (4.0f / 3.0f)},
        {1620, 1080, true, 5.0f * (16.0f / 9.0f) / 1.5f},
        {1920, 1080, true, 5.0f},
        {2160, 1080, true, 5.0f},
    };
    for (const auto& c : cases) {
        // Adds the screen shape to a failure message from the checks below, which do not print it
        // themselves.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        EXPECT_EQ(controller_->Picker(), c.vertical ? vertical_ : horizontal_);
        EXPECT_EQ(vertical_->GetGameObject().ActiveSelf(), c.vertical);
        EXPECT_EQ(horizontal_->GetGameObject().ActiveSelf(), !c.vertical);
        ASSERT_TRUE(controller_->Colors());
        // The horizontal picker takes the entries back to front, so "#333333" comes first on the
        // 4:3 screen.
        EXPECT_EQ(controller_->Colors()->colors, c.vertical ? fileOrder : reversed);
        EXPECT_NEAR(camera_->orthographicSize, c.orthographicSize, 1e-4f);
        // Removes the scene at once with its children, so the next shape does not run beside it.
        platform::Object::DestroyImmediate(root_);
    }
}

// 1920 / 1080 is about 1.78, so the camera gets about 0.89, the aspect of an area half as wide and
// just as high.
TEST_F(ScreenShapeTest, ASplitScreenCameraTakesHalfTheScreensAspect) {
    engine().Device().screenWidth = 1920;
    engine().Device().screenHeight = 1080;
    platform::GameObject& object = platform::GameObject::Create("SplitCamera");
    auto& camera = object.AddComponent<platform::Camera>();
    object.AddComponent<SplitScreenCameraAspectController>();
    Step(2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f * 1920.0f / 1080.0f);
}

}  // namespace
}  // namespace games::coloringbook
