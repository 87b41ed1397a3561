/*
 * Lays a picture over the page camera's part of the screen and compares the resulting scale and
 * position with values worked out by hand. The fixture builds two cameras and the frame, then
 * wires them straight into the Border's fields. The test steps the engine twice, and the order
 * matters: the first step must leave the frame alone and the second must apply the layout. The
 * expected numbers come from the fixture's screen size, camera size, rectangle and margin, so a
 * change to one of those means working them out again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/coloringbook/Border.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

// A 1600 x 1200 screen; the frame camera sees 10 units high from z = -10, the page camera draws into
// (0.25, 0.1, 0.5, 0.8) of the screen; the frame picture is 2 x 1 units.
class BorderTest : public platform::testing::EngineTest {
protected:
    BorderTest() {
        engine().Device().screenWidth = 1600;
        engine().Device().screenHeight = 1200;
        platform::GameObject& renderObject = platform::GameObject::Create("FrameCamera");
        renderObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& renderCamera = renderObject.AddComponent<platform::Camera>();
        renderCamera.orthographic = true;
        // Half the visible height: 5 gives 10 units, and the 1600:1200 screen makes that 13.333
        // units wide.
        renderCamera.orthographicSize = 5.0f;
        auto& pageCamera = platform::GameObject::Create("PageCamera").AddComponent<platform::Camera>();
        // Fractions of the screen: the lower-left corner is at pixel (0.25 x 1600, 0.1 x 1200) =
        // (400, 120).
        pageCamera.rect = {0.25f, 0.1f, 0.5f, 0.8f};

        frame_ = &platform::GameObject::Create("Frame");
        // The frame starts at z 10, so the z of 0 expected later cannot be a leftover.
        frame_->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        auto& picture = frame_->AddComponent<platform::SpriteRenderer>();
        picture.sprite = platform::Sprite::Create(std::make_shared<platform::Texture2D>("frame", 200, 100), {}, {0.5f, 0.5f}, 100.0f);
        border_ = &frame_->AddComponent<Border>();
        border_->_renderCamera = &renderCamera;
        border_->_canvas = &pageCamera;
        border_->_borderSize = 0.05f;
        border_->_positionOffset = {0.4f, 0.2f, 0.0f};
        border_->_spriteRenderer = &picture;
    }

    platform::GameObject* frame_ = nullptr;
    Border* border_ = nullptr;
};

TEST_F(BorderTest, AFrameAfterStartTheFrameCoversThePageRectangleAndItsMargin) {
    Step();
    EXPECT_EQ(frame_->GetTransform().LocalScale(), (glm::vec3{1, 1, 1})) << "the layout is read a frame after start";
    Step();
    // View 13.333 x 10 units; the page's aspect A = (13.333 x 0.5) / (10 x 0.8) = 0.8333.
    const glm::vec3 scale = frame_->GetTransform().LocalScale();
    // The margin is divided by the aspect in x only: 0.05 / 0.8333 = 0.06, so the scale is 6.6667
    // x 0.56 = 3.7333.
    EXPECT_NEAR(scale.x, 13.3333f / 2.0f * (0.5f + 0.05f / 0.83333f), 1e-4f);
    EXPECT_NEAR(scale.y, 10.0f / 1.0f * (0.8f + 0.05f), 1e-4f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    // The page's lower-left corner, screen (400, 120), is (-3.333, -4) in the world; x offset 0.4 / A.
    const glm::vec3 position = frame_->GetTransform().Position();
    // Pixel 400 of 1600 is a quarter of 13.333, or 3.333 units from the left edge at -6.667.
    EXPECT_NEAR(position.x, -3.33333f + 0.48f, 1e-4f);
    EXPECT_NEAR(position.y, -4.0f + 0.2f, 1e-4f);
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
    // The layout writes the corrected x offset back into the field, which held 0.4 before.
    EXPECT_NEAR(border_->_positionOffset.x, 0.48f, 1e-5f);
}

}  // namespace
}  // namespace games::coloringbook
