/*
 * Plays scripted touches into a VoxelPainterInputEvents area and compares the events it raises,
 * and the state it ends in, with an expected journal. The table cases cover taps, long presses,
 * drags and two-finger pinches, while separate tests look at drag positions and the virtual axes.
 * A last test calls the projection that separates movement along the fingers' joining line from
 * movement across it. MakeArea has to run first in each touch test, since it creates the area and
 * attaches the listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoxelTouchTestSupport.h"
#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel::testing {
namespace {

using ::testing::ElementsAreArray;
using State = VoxelPainterInputEvents::DetectionState;

constexpr glm::vec2 kCentre{640.0f, 360.0f};  // of a 1280 x 720 screen
constexpr glm::vec2 kLeft{400.0f, 360.0f};    // two fingers 400 pixels apart, midpoint (600, 360)
constexpr glm::vec2 kRight{800.0f, 360.0f};
// Moving both fingers apart by this much widens their distance by 10 pixels, which is where the
// +10 and -10 in the table come from.
constexpr glm::vec2 kBy5{5.0f, 0.0f};

// Every event of the painter's area goes to the one journal, pinch values included.
class VoxelPainterInputEventsTest : public TouchAreaTest<VoxelPainterInputEvents> {
protected:
    void MakeArea() {
        TouchAreaTest::MakeArea();
        area->OnDragEnded.AddListener([this] { journal.push_back("DragEnded"); });
        area->OnPinchStart.AddListener([this](glm::vec2 centre) { journal.push_back("PinchStart" + Point(centre)); });
        // The + flag writes the sign of positive changes too, so spreading reads "+10" and closing
        // "-10".
        area->OnPinchMoved.AddListener([this](float change) { journal.push_back(fmt::format("PinchMoved({:+g})", change)); });
        area->OnPinchCenterMoved.AddListener([this](glm::vec2 centre) { journal.push_back("PinchCenter" + Point(centre)); });
        area->OnPinchEnded.AddListener([this] { journal.push_back("PinchEnded"); });
    }
};

using PainterCase = ScriptCase<State>;

// Combines the fixture with the parameter interface, so the table shares MakeArea and the journal
// with the plain tests.
class VoxelPainterTableTest : public VoxelPainterInputEventsTest, public ::testing::WithParamInterface<PainterCase> {};

// Times in the journal count from the start of the current press, not of the script: in the last
// case the second press begins at 0.00 again. Each action takes a frame of 0.03 s, so a press, a
// wait of 0.36 s and a release give a tap at 0.39. A held press is detected at 0.51, the first
// frame past half a second.
TEST_P(VoxelPainterTableTest, ScriptedTouchesGiveTheirEventsAndState) {
    MakeArea();
    ExpectScript(GetParam());
}

// The two fingers down, then one frame in which both move.
std::vector<TouchAction> Pinch(glm::vec2 left, glm::vec2 right) { return {Press(0, kLeft), Press(1, kRight), MoveTwo(0, left, 1, right)}; }

// A frame with both fingers moving is handled as two movements. Fingers going 10 pixels right
// together keep their distance, so there is no PinchMoved, but each has a part along the line and
// the new centre (610,360) is reported twice. Moving across the line has no such part and reports
// (600,370) once. Spreading by 5 each gives +10 and a centre that has not moved. A drag of 200
// pixels fails the press and ends the drag at once, and the release then reports DragEnded a
// second time.
INSTANTIATE_TEST_SUITE_P(
    Gestures, VoxelPainterTableTest,
    ::testing::Values(PainterCase{"TapWithinHalfASecond",
                                  {Press(0, kCentre), Wait(0.36f), Release(0, kCentre)},
                                  {"Begin@0.00", "Tap(640,360)@0.39", "Failed@0.39", "End@0.39", "DragEnded"},
                                  State::None},
                      PainterCase{"LongPressAfterHalfASecond",
                                  {Press(0, kCentre), Wait(0.6f), Release(0, kCentre)},
                                  {"Begin@0.00", "Detected@0.51", "End@0.63", "DragEnded"},
                                  State::None},
                      PainterCase{
                          "DragEndsWhenThePressFails",
                          {Press(0, kCentre), Move(0, kCentre + glm::vec2(200.0f, 0.0f)), Release(0, kCentre + glm::vec2(200.0f, 0.0f))},
                          {"Begin@0.00", "Failed@0.03", "DragEnded", "End@0.06", "DragEnded"},
                          State::None},
                      PainterCase{"TwoFingersStartAPinchAtTheirMidpoint",
                                  {Press(0, kLeft), Press(1, kRight)},
                                  {"Begin@0.00", "PinchStart(600,360)"},
                                  State::PinchIdle},
                      PainterCase{"SpreadingAlongTheLineIsAPinchAndAMove",
                                  Pinch(kLeft - kBy5, kRight + kBy5),
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchMoved(+10)", "PinchCenter(600,360)"},
                                  State::PinchCenterChanged},
                      PainterCase{"ClosingAlongTheLineIsANegativePinch",
                                  Pinch(kLeft + kBy5, kRight - kBy5),
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchMoved(-10)", "PinchCenter(600,360)"},
                                  State::PinchCenterChanged},
                      PainterCase{"MovingTogetherAlongTheLineMovesTheCentreTwice",
                                  Pinch(kLeft + 2.0f * kBy5, kRight + 2.0f * kBy5),
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchCenter(610,360)", "PinchCenter(610,360)"},
                                  State::PinchCenterChanged},
                      PainterCase{"MovingTogetherAcrossTheLineMovesTheCentreOnce",
                                  Pinch(kLeft + glm::vec2(0.0f, 10.0f), kRight + glm::vec2(0.0f, 10.0f)),
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchCenter(600,370)"},
                                  State::PinchCenterChanged},
                      PainterCase{"FingersAtRestIdle",
                                  {Press(0, kLeft), Press(1, kRight), MoveTwo(0, kLeft - kBy5, 1, kRight + kBy5), Wait(0.03f)},
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchMoved(+10)", "PinchCenter(600,360)"},
                                  State::PinchIdle},
                      PainterCase{"LiftingTheSecondFingerEndsDetection",
                                  {Press(0, kLeft), Press(1, kRight), Release(1, kRight), Move(0, kCentre), Wait(1.2f)},
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchEnded"},
                                  State::None},
                      PainterCase{"LiftingTheFirstFingerEndsThePinchAndThePress",
                                  {Press(0, kLeft), Press(1, kRight), Release(0, kLeft)},
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchEnded", "End@0.06", "DragEnded"},
                                  State::None},
                      PainterCase{"AFingerLeftFromAPinchIsNoPairForTheNextPress",
                                  {Press(0, kLeft), Press(1, kRight), Release(1, kRight), Press(2, kCentre), Release(2, kCentre)},
                                  {"Begin@0.00", "PinchStart(600,360)", "PinchEnded", "Begin@0.00", "Tap(640,360)@0.03", "Failed@0.03",
                                   "End@0.03", "DragEnded"},
                                  State::None}),
    [](const ::testing::TestParamInfo<PainterCase>& info) { return std::string(info.param.name); });

// The press, the wait and the release add no drag event, so two moves leave two entries. Each
// entry is the finger's position, (650, 360) and then (660, 360), not the distance moved.
TEST_F(VoxelPainterInputEventsTest, DragEventsComeOnlyInFramesWhereTheFingerMoved) {
    MakeArea();
    const glm::vec2 first = kCentre + glm::vec2(10.0f, 0.0f);
    const glm::vec2 second = kCentre + glm::vec2(20.0f, 0.0f);
    Run({Press(0, kCentre), Move(0, first), Wait(0.03f), Move(0, second), Release(0, second)});
    EXPECT_THAT(recorder->drags, ElementsAreArray({first, second}));
}

// The second Run goes on from the first, with finger 0 still down, so pressing finger 1 makes a
// pair.
TEST_F(VoxelPainterInputEventsTest, TheOneFingerAxesStopWhenAPinchTakesOver) {
    MakeArea();
    Run({Press(0, kLeft), Move(0, kLeft + glm::vec2(10.0f, 0.0f))});
    // Shows that 10 pixels of movement did set the axis; without this the zero below would prove
    // nothing.
    ASSERT_FLOAT_EQ(platform::VirtualInput::GetAxis("Horizontal"), 15.0f);
    Run({Press(1, kRight)});
    EXPECT_EQ(platform::VirtualInput::GetAxis("Horizontal"), 0.0f);
}

// The previous positions are the current ones minus the deltas, and the result is the first
// finger's part of the movement. In the second row the finger came from (0, 0) to (3, 4) with the
// other at (100, 0): the old line runs along x, so (3, 0) is left, whereas the new line is tilted
// and would give another answer. Coinciding points have no direction and must give zero instead of
// the NaN of a normalised zero vector.
TEST(VoxelPainterProjectionTest, TheProjectionIsTheMovementAlongThePreviousJoiningLine) {
    struct Row {
        glm::vec2 position1, position2, delta1, delta2;
        glm::vec2 projection;
    };
    const Row rows[] = {
        {{95, 0}, {205, 0}, {-5, 0}, {5, 0}, {-5, 0}},   // apart along the line
        {{3, 4}, {100, 0}, {3, 4}, {0, 0}, {3, 0}},      // diagonal: its part along x
        {{0, 10}, {100, 10}, {0, 10}, {0, 10}, {0, 0}},  // across the line
        {{5, 5}, {5, 5}, {0, 0}, {0, 0}, {0, 0}},        // one point: no line
    };
    for (const Row& row : rows) {
        const glm::vec2 projection = VoxelPainterInputEvents::GetOrtogonalProjection(row.position1, row.position2, row.delta1, row.delta2);
        EXPECT_NEAR(projection.x, row.projection.x, 1e-4f);
        EXPECT_NEAR(projection.y, row.projection.y, 1e-4f);
    }
}

}  // namespace
}  // namespace games::voxel::testing
