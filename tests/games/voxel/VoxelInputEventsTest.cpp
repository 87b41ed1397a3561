/*
 * Plays scripted touches at 0.03 s a frame into a touch area and checks what comes out: the timed
 * event journal, the detection state and the virtual axes. The table cases share one test body and
 * differ in script, expected events and end state. The other tests read the recorder's progress
 * and drag lists, or the axis registry, between runs. A finger put down in one Run is still down
 * in the next, so the order of the Run calls matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoxelTouchTestSupport.h"
#include "games/voxel/input/VoxelInputEvents.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel::testing {
namespace {

using ::testing::ElementsAreArray;
using State = VoxelInputEvents::DetectionState;

constexpr glm::vec2 kCentre{640.0f, 360.0f};  // of a 1280 x 720 screen; the press allowance is 128 pixels
constexpr glm::vec2 kAside{100.0f, 100.0f};

class VoxelInputEventsTest : public TouchAreaTest<VoxelInputEvents> {
protected:
    static float Horizontal() { return platform::VirtualInput::GetAxis("Horizontal"); }
    static float Vertical() { return platform::VirtualInput::GetAxis("Vertical"); }
};

using GestureCase = ScriptCase<State>;

// Joins the shared fixture with gtest's parameter interface, so the scripted cases and the plain
// tests build their area in the same way.
class VoxelInputEventsTableTest : public VoxelInputEventsTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(VoxelInputEventsTableTest, ScriptedTouchesGiveTheirEventsAndState) {
    MakeArea();
    ExpectScript(GetParam());
}

// Times count from the press in frames of 0.03 s: Wait(0.15) is five frames, so the release after
// it lands at 0.18. Detected comes at 0.21, and Hold from 1.02, the first frame past one second. A
// move of 100 pixels stays within the allowance and still taps at the press point, while 200
// pixels fails the press. Once Hold has begun, even 400 pixels change nothing. A tap also reports
// Failed before End. Lifting a second finger drops the tracking to None, and End then waits for
// the first finger's release.
INSTANTIATE_TEST_SUITE_P(
    Gestures, VoxelInputEventsTableTest,
    ::testing::Values(GestureCase{"Tap",
                                  {Press(0, kCentre), Wait(0.15f), Release(0, kCentre)},
                                  {"Begin@0.00", "Tap(640,360)@0.18", "Failed@0.18", "End@0.18"},
                                  State::None},
                      GestureCase{
                          "TapThatMovedALittleIsAtThePress",
                          {Press(0, kCentre), Move(0, kCentre + glm::vec2(100.0f, 0.0f)), Release(0, kCentre + glm::vec2(100.0f, 0.0f))},
                          {"Begin@0.00", "Tap(640,360)@0.06", "Failed@0.06", "End@0.06"},
                          State::None},
                      GestureCase{"LongPressReleasedBeforeItHolds",
                                  {Press(0, kCentre), Wait(0.45f), Release(0, kCentre)},
                                  {"Begin@0.00", "Detected@0.21", "End@0.48"},
                                  State::None},
                      GestureCase{"HoldThenMoveAnyDistance",
                                  {Press(0, kCentre), Wait(1.05f), Move(0, kCentre + glm::vec2(400.0f, 0.0f)), Wait(0.06f)},
                                  {"Begin@0.00", "Detected@0.21", "Hold@1.02..1.14"},
                                  State::LongPressDetected},
                      GestureCase{"CandidateMovedAwayFails",
                                  {Press(0, kCentre), Wait(0.3f), Move(0, kCentre + glm::vec2(200.0f, 0.0f)), Wait(0.9f)},
                                  {"Begin@0.00", "Detected@0.21", "Failed@0.33"},
                                  State::Failed},
                      GestureCase{"DragFailsAtOnce",
                                  {Press(0, kCentre), Move(0, kCentre + glm::vec2(200.0f, 0.0f)),
                                   Move(0, kCentre + glm::vec2(300.0f, 0.0f)), Release(0, kCentre + glm::vec2(300.0f, 0.0f))},
                                  {"Begin@0.00", "Failed@0.03", "End@0.09"},
                                  State::None},
                      GestureCase{"SecondFingerIsIgnored",
                                  {Press(0, kCentre), Press(1, kAside), Wait(0.3f)},
                                  {"Begin@0.00", "Detected@0.21"},
                                  State::LongPressCandidate},
                      GestureCase{"SecondFingerLiftedEndsTheTrackingWithoutEnd",
                                  {Press(0, kCentre), Press(1, kAside), Release(1, kAside), Wait(1.2f)},
                                  {"Begin@0.00"},
                                  State::None},
                      GestureCase{"FirstFingerLiftedAfterTheSecondEndsThePress",
                                  {Press(0, kCentre), Press(1, kAside), Release(1, kAside), Wait(0.3f), Release(0, kCentre)},
                                  {"Begin@0.00", "End@0.39"},
                                  State::None},
                      GestureCase{"CancelledTouchIsNoTap",
                                  {Press(0, kCentre), Wait(0.06f), Cancel(0, kCentre)},
                                  {"Begin@0.00", "Failed@0.09", "End@0.09"},
                                  State::None}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(VoxelInputEventsTest, ProgressFillsOverTheDelayAndStaysFullWhileHeld) {
    MakeArea();
    // Wait(1.2) is 40 frames; the press frame itself makes the 41st value.
    Run({Press(0, kCentre), Wait(1.2f)});
    ASSERT_EQ(recorder->progress.size(), 41u) << "one value a frame from the press on";
    for (size_t frame = 0; frame < recorder->progress.size(); ++frame) {
        // The delay is one second: frame 10 reads 0.3, while frame 34 would read 1.02 and is
        // capped at 1. The tolerance absorbs the rounding of summed frame times.
        EXPECT_NEAR(recorder->progress[frame], std::min(0.03f * static_cast<float>(frame), 1.0f), 1e-4f) << "frame " << frame;
    }
}

TEST_F(VoxelInputEventsTest, DragEventsFollowTheFingerEveryFrameWhileItIsDown) {
    MakeArea();
    const glm::vec2 moved = kCentre + glm::vec2(20.0f, 0.0f);
    Run({Press(0, kCentre), Wait(0.03f), Move(0, moved), Wait(0.03f), Release(0, moved)});
    // The press, the two waits and the move give one entry each; the release frame adds none.
    EXPECT_THAT(recorder->drags, ElementsAreArray({kCentre, kCentre, moved, moved}));
}

TEST_F(VoxelInputEventsTest, AxesCarryTheLastFramesMovementInReferencePixels) {
    struct Row {
        int width;
        float sensitivity;
        glm::vec2 move;
        glm::vec2 axes;
    };
    // Expected axes are movement x 1920 / width x sensitivity. At 1280 pixels 10 becomes 15; at
    // 2560 with sensitivity 0.5 it becomes 10 x 0.75 x 0.5 = 3.75. The height is 720 in all rows,
    // so the vertical axis is scaled by the width too.
    const Row rows[] = {
        {1280, 1.0f, {10.0f, 4.0f}, {15.0f, 6.0f}},
        {1920, 1.0f, {10.0f, 4.0f}, {10.0f, 4.0f}},
        {2560, 0.5f, {10.0f, -4.0f}, {3.75f, -1.5f}},
    };
    for (const Row& row : rows) {
        RestartEngine();
        MakeArea(row.width, 720);
        area->_sensitivity = row.sensitivity;
        const glm::vec2 press{300.0f, 300.0f};
        Run({Press(0, press), Move(0, press + row.move)});
        EXPECT_FLOAT_EQ(Horizontal(), row.axes.x) << row.width << " pixels";
        EXPECT_FLOAT_EQ(Vertical(), row.axes.y) << row.width << " pixels";
        Run({Wait(0.03f)});
        EXPECT_EQ(Horizontal(), 0.0f) << "a still finger moves no axis";
        Run({Move(0, press), Release(0, press)});
        EXPECT_EQ(Horizontal(), 0.0f) << "the release stops the axes";
        EXPECT_EQ(Vertical(), 0.0f);
    }
}

TEST_F(VoxelInputEventsTest, AxesAreNamedByTheSettingsAndLeaveTheRegistryWhenDisabled) {
    MakeScreen(1280, 720);
    platform::GameObject& object = MakeFullScreenImage("TouchArea").GetGameObject();
    // Switched off while the component is added, so the axis names are set before the area is
    // enabled and registers them.
    object.SetActive(false);
    auto& look = object.AddComponent<VoxelInputEvents>();
    look.horizontalAxisName = "Mouse X";
    look.verticalAxisName = "Mouse Y";
    object.SetActive(true);
    Run({Press(0, kCentre), Move(0, kCentre + glm::vec2(-2.0f, 2.0f))});
    EXPECT_FLOAT_EQ(platform::VirtualInput::GetAxis("Mouse X"), -3.0f);
    EXPECT_FLOAT_EQ(platform::VirtualInput::GetAxis("Mouse Y"), 3.0f);
    EXPECT_FALSE(platform::VirtualInput::AxisExists("Horizontal"));
    object.SetActive(false);
    EXPECT_FALSE(platform::VirtualInput::AxisExists("Mouse X"));
    EXPECT_FALSE(platform::VirtualInput::AxisExists("Mouse Y"));
}

TEST_F(VoxelInputEventsTest, LiftingASecondFingerStopsTheAxesSoTheViewStopsTurning) {
    MakeArea();
    Run({Press(0, kCentre), Press(1, kAside), Move(0, kCentre + glm::vec2(10.0f, 0.0f))});
    // The axis has to carry a value here, or the zero after the lift would prove nothing.
    ASSERT_FLOAT_EQ(Horizontal(), 15.0f);
    Run({Release(1, kAside)});
    EXPECT_EQ(area->State(), State::None);
    EXPECT_EQ(Horizontal(), 0.0f);
    Run({Move(0, kCentre + glm::vec2(40.0f, 0.0f)), Wait(0.1f)});
    EXPECT_EQ(Horizontal(), 0.0f) << "the first finger is no longer followed";
}

TEST_F(VoxelInputEventsTest, APressCutOffByADisableLeavesTheNextPressFree) {
    MakeArea();
    Run({Press(0, kCentre)});
    area->GetGameObject().SetActive(false);
    Run({Release(0, kCentre)});  // the release never reaches the disabled area
    area->GetGameObject().SetActive(true);
    Run({Press(0, kCentre), Release(0, kCentre)});
    // The first Begin belongs to the cut-off press, which gets neither Failed nor End. The second
    // press has its times counted afresh, so its release one frame later is at 0.03.
    EXPECT_THAT(journal, ElementsAreArray({"Begin@0.00", "Begin@0.00", "Tap(640,360)@0.03", "Failed@0.03", "End@0.03"}));
}

}  // namespace
}  // namespace games::voxel::testing
