/*
 * Tests the on-screen movement buttons by injecting touches, running frames and reading the
 * virtual buttons they drive. The fixture builds the jump and fly panels with a half-clear picture
 * and connects their switches. One test checks that a touch counts only on the opaque half, the
 * other that the switches swap the panels and let go of their virtual buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VoxelWidgetTestSupport.h"
#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"
#include "platform/core/Transform.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace games::voxel::testing {
namespace {

using platform::VirtualInput;

// A square picture whose left half is nearly clear (alpha 0.05) and whose right half is opaque.
std::shared_ptr<platform::Sprite> HalfClearSprite() {
    auto texture = std::make_shared<platform::Texture2D>("HalfClear", 4, 4);
    for (int y = 0; y < 4; ++y) {
        // Columns 0 and 1 get alpha 0.05 and columns 2 and 3 alpha 1, so the change falls exactly
        // in the middle of the picture.
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, x < 2 ? 0.05f : 1.0f});
    }
    return platform::Sprite::Create(std::move(texture));
}

// The two panels on a 1280 x 720 screen, every button showing the half-clear picture, the switch
// buttons bound to the panels' switches as the world controller binds them.
class MovementPanelsTest : public WidgetTest {
protected:
    MovementPanelsTest() {
        SetScreen(1280, 720);
        for (const char* button : {"Jump", "FlyEnable", "JumpEnable", "FlyUp", "FlyDown"}) VirtualInput::RegisterVirtualButton(button);
        const auto picture = HalfClearSprite();
        LoadWidgets([this, picture](platform::GameObject& canvas) {
            panels = BuildMovementPanels(canvas, {picture, picture, picture, picture, picture});
            // Each switch calls the handler of the panel it sits on. The listeners read panels
            // through this when clicked, after the member has been filled.
            panels.flySwitch->OnClick().AddListener([this] { panels.jumpMode->FlyEnable(); });
            panels.walkSwitch->OnClick().AddListener([this] { panels.flyMode->JumpEnable(); });
        });
    }

    // The screen point a quarter of the button's width left or right of its centre.
    static glm::vec2 OnHalf(const platform::GameObject& button, float side) {
        const platform::RectTransform& rect = *button.GetRectTransform();
        const glm::vec2 centre = platform::RectTransformUtility::WorldToScreenPoint(nullptr, rect.Position());
        return centre + glm::vec2(side * rect.GetRect().width * 0.25f, 0.0f);
    }
    platform::GameObject& Child(platform::Component& panel, const char* name) {
        platform::Transform* found = panel.GetTransform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found->GetGameObject();
    }
    // Uses finger 0 throughout, so a Began and a later Ended belong to the same touch. The frame
    // lets the input take effect.
    void Touch(glm::vec2 point, platform::TouchPhase phase) {
        engine().GetInput().InjectTouch(0, phase, point);
        Frame();
    }
    // Whether the button was released in one of the next frames.
    bool ReleasedSoon(const char* button) {
        for (int i = 0; i < 3; ++i) {
            if (VirtualInput::GetButtonUp(button)) return true;
            Frame();
        }
        return false;
    }

    MovementPanels panels;
};

TEST_F(MovementPanelsTest, AHeldButtonPressesItsVirtualButtonOnlyWhereItsPictureIsOpaque) {
    platform::GameObject& jump = Child(*panels.jumpMode, "JumpButton");
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        Touch(OnHalf(jump, side), platform::TouchPhase::Began);
        Frame();
        // The touch is still held here, so the clear half must leave the button up while the
        // opaque half keeps it down.
        EXPECT_EQ(VirtualInput::GetButton("Jump"), side > 0.0f);
        Touch(OnHalf(jump, side), platform::TouchPhase::Ended);
        Frame();
        EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    }
}

// Goes from walking to flying and back. The tapped switch hides its own panel, yet its virtual
// button must still be released afterwards, or it would stay pressed.
TEST_F(MovementPanelsTest, TheSwitchesSwapThePanelsAndReleaseTheirVirtualButtons) {
    EXPECT_TRUE(panels.jumpMode->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panels.flyMode->GetGameObject().ActiveSelf());
    TapOn(*Child(*panels.jumpMode, "FlyButton").GetRectTransform());
    EXPECT_FALSE(panels.jumpMode->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panels.flyMode->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ReleasedSoon("FlyEnable"));

    platform::GameObject& down = Child(*panels.flyMode, "FlyDownButton");
    // Touches the opaque half, as the clear half wouldn't press the button.
    Touch(OnHalf(down, 1.0f), platform::TouchPhase::Began);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButton("FlyDown"));
    Touch(OnHalf(down, 1.0f), platform::TouchPhase::Ended);
    EXPECT_TRUE(ReleasedSoon("FlyDown"));

    TapOn(*Child(*panels.flyMode, "WalkButton").GetRectTransform());
    EXPECT_TRUE(panels.jumpMode->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panels.flyMode->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ReleasedSoon("JumpEnable"));
}

}  // namespace
}  // namespace games::voxel::testing
