/*
 * Drives a virtual joystick with simulated touches and checks three outputs together: where the
 * knob sits, what the two virtual axes read, and which events fire. The fixture builds the stick
 * under a canvas and records its events through listeners; the tests then press, drag and release,
 * or call the controller directly, and read the results back. The axes live in the static
 * VirtualInput and not in the stick, so their removal along with the stick is checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VoxelTouchTestSupport.h"
#include "games/voxel/input/VirtualJoystickController.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel::testing {
namespace {

constexpr glm::vec2 kStickCentre{200.0f, 200.0f};

// A 200-pixel stick centred at (200, 200) on a 1280 x 720 screen, with a knob 100 pixels wide
// (radius 50) centred on it.
class VirtualJoystickTest : public VoxelTouchTest {
protected:
    VirtualJoystickTest() {
        MakeScreen(1280, 720);
        platform::GameObject& stick = canvas->GetGameObject().AddChild("Stick");
        platform::RectTransform& stickRect = stick.AddRectTransform();
        stickRect.SetAnchorMin({0.0f, 0.0f});
        stickRect.SetAnchorMax({0.0f, 0.0f});
        stickRect.SetSizeDelta({200.0f, 200.0f});
        stickRect.SetAnchoredPosition(kStickCentre);
        stick.AddComponent<platform::Image>();
        platform::RectTransform& knobRect = stick.AddChild("Knob").AddRectTransform();
        knobRect.SetSizeDelta({100.0f, 100.0f});
        knob = &knobRect.GetGameObject().AddComponent<platform::Image>();
        // The stick is inactive while the component is added and given its image, so the
        // controller first becomes active with its knob in place. Activating it without an image
        // logs an error, as the last test shows.
        stick.SetActive(false);
        joystick = &stick.AddComponent<VirtualJoystickController>();
        joystick->_image = knob;
        stick.SetActive(true);
        joystick->Moved.AddListener([this](glm::vec2 offset) { moved.push_back(offset); });
        joystick->Dropped.AddListener([this] { ++drops; });
    }

    static glm::vec2 Axes() { return {platform::VirtualInput::GetAxis("Horizontal"), platform::VirtualInput::GetAxis("Vertical")}; }
    glm::vec3 Knob() const { return knob->GetTransform().LocalPosition(); }

    platform::Image* knob = nullptr;
    VirtualJoystickController* joystick = nullptr;
    std::vector<glm::vec2> moved;
    int drops = 0;
};

TEST_F(VirtualJoystickTest, TheKnobFollowsTheDragUpToItsRadiusAndTheAxesAreItsShareOfIt) {
    struct Row {
        glm::vec2 dragTo;
        glm::vec2 knob;  // and the Moved offset
        glm::vec2 axes;
    };
    const Row rows[] = {
        {{400.0f, 200.0f}, {50.0f, 0.0f}, {1.0f, 0.0f}},     // 200 pixels right: held at the radius
        {{230.0f, 240.0f}, {30.0f, 40.0f}, {0.6f, 0.8f}},    // just the radius
        {{210.7f, 189.2f}, {10.0f, -10.0f}, {0.2f, -0.2f}},  // whole pixels, toward zero
        {{200.0f, 80.0f}, {0.0f, -50.0f}, {0.0f, -1.0f}},
    };
    // A drag to (230, 240) is an offset of (30, 40) with length 50, so it is not shortened and the
    // axes read 30/50 and 40/50. A drag to (200, 80) is 120 pixels down and is held at 50.
    // Clearing the list makes moved.back() belong to this row.
    for (const Row& row : rows) {
        moved.clear();
        Run({Press(0, kStickCentre), Move(0, row.dragTo)});
        EXPECT_NEAR(Knob().x, row.knob.x, 1e-4f);
        EXPECT_NEAR(Knob().y, row.knob.y, 1e-4f);
        EXPECT_NEAR(Axes().x, row.axes.x, 1e-5f);
        EXPECT_NEAR(Axes().y, row.axes.y, 1e-5f);
        ASSERT_FALSE(moved.empty());
        EXPECT_NEAR(moved.back().x, row.knob.x, 1e-4f);
        EXPECT_NEAR(moved.back().y, row.knob.y, 1e-4f);

        // The fixture counts drops over all rows, so the release is measured against the count
        // just before it.
        const int dropsBefore = drops;
        Run({Release(0, row.dragTo)});
        EXPECT_EQ(Knob(), glm::vec3(0.0f)) << "letting go puts the knob back";
        EXPECT_EQ(Axes(), glm::vec2(0.0f));
        EXPECT_EQ(drops, dropsBefore + 1);
    }
}

TEST_F(VirtualJoystickTest, ALongerReachScalesTheAxesAndTheAxesLeaveWithTheStick) {
    // The same 50-pixel drag that would read 1 now reads 0.5, which fits a reach of 2 x 50 = 100
    // pixels.
    joystick->_maxRadius = 2.0f;
    Run({Press(0, kStickCentre), Move(0, kStickCentre + glm::vec2(50.0f, 0.0f))});
    EXPECT_NEAR(Axes().x, 0.5f, 1e-5f);
    platform::Object::Destroy(&joystick->GetGameObject());
    StepFrames();
    EXPECT_FALSE(platform::VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(platform::VirtualInput::AxisExists("Vertical"));
}

TEST_F(VirtualJoystickTest, AStickWithoutAKnobSaysSoAndMovesNothing) {
    platform::GameObject& bare = platform::GameObject::Create("Bare");
    bare.SetActive(false);
    auto& stick = bare.AddComponent<VirtualJoystickController>();
    bare.SetActive(true);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no knob image"));
    bool bareMoved = false;
    stick.Moved.AddListener([&](glm::vec2) { bareMoved = true; });
    // Move is called directly, with an offset well inside a normal reach, so the silence can only
    // come from the absent knob.
    stick.Move({30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(bareMoved);
}

}  // namespace
}  // namespace games::voxel::testing
