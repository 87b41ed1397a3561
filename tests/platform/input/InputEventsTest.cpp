/*
 * Injects touches, mouse events and malformed values, then reads the Input state frame by frame.
 * Events queue up until the next step, which applies them; a change that would hide an earlier one
 * of the same finger or button in that frame waits for the following step. The tests therefore
 * depend on the exact number of Step calls between injection and check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class InputEventsTest : public EngineTest {
protected:
    Input& input() { return engine().GetInput(); }
};

// Finger 1 begins, moves and ends before one step. The begin and the move merge into a Began touch
// at (12, 10), while the end is held over to the second step. Finger 2 is not delayed by that
// queue.
TEST_F(InputEventsTest, AReleaseInThePressFrameWaitsSoThePressIsSeen) {
    input().InjectTouch(1, TouchPhase::Began, {10, 10});
    input().InjectTouch(1, TouchPhase::Moved, {12, 10});
    input().InjectTouch(1, TouchPhase::Ended, {15, 10});
    input().InjectTouch(2, TouchPhase::Began, {50, 50});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(12, 10)) << "a move in the press frame still counts";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began) << "other fingers do not wait";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Measured from the position last shown: 15 - 12 = 3.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(3, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The ended touch stays listed for one frame and then leaves, so finger 2 moves from index 1
    // to index 0. Touch indexes are not stable between frames; finger ids are.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

    input().InjectTouch(2, TouchPhase::Ended, {50, 50});
    input().InjectTouch(2, TouchPhase::Began, {60, 60});  // lifted and put down again in one frame
    // The end is shown first and the new begin waits a step, although both use the same finger id.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(60, 60));
}

TEST_F(InputEventsTest, TheMouseHasThreeButtonsAPositionAndAWheel) {
    EXPECT_FALSE(input().MousePresent());
    input().InjectMousePosition({30, 40});
    input().InjectMouseButton(1, true);
    // Scroll amounts within a frame add up, 2 + 1.5 = 3.5, and fall back to zero in a frame
    // without scrolling.
    input().InjectMouseScroll({0, 2});
    input().InjectMouseScroll({0, 1.5f});
    Step();
    EXPECT_TRUE(input().MousePresent());
    EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 3.5f));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));

    input().InjectMouseButton(1, false);
    input().InjectMouseButton(1, true);  // a release and a new press in one frame: one frame each
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Reading a button outside 0 to 2 answers false, for numbers above and below the range.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputEventsTest, TouchesStandInForTheMouseUnlessSwitchedOff) {
    input().InjectTouch(0, TouchPhase::Began, {5, 6});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 6));
    EXPECT_FALSE(input().MousePresent()) << "a touch is not a mouse";
    input().InjectTouch(0, TouchPhase::Ended, {5, 6});
    Step();

    // With the simulation off, the new touch changes neither button 0 nor the mouse position,
    // which keeps the (5, 6) left by the earlier touch.
    input().SetSimulateMouseWithTouches(false);
    input().InjectTouch(0, TouchPhase::Began, {50, 60});
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 6));
}

TEST_F(InputEventsTest, BadEventsAreLoggedAndDropped) {
    // One fault per event: a NaN position, a phase outside the enum, a button number past 2, an
    // infinite position and a NaN scroll. The count of five warnings below relies on one line for
    // each. MousePresent staying false shows that the rejected events do not even mark a mouse as
    // seen.
    input().InjectTouch(1, TouchPhase::Began, {NAN, 1});
    input().InjectTouch(2, static_cast<TouchPhase>(9), {1, 1});
    input().InjectMouseButton(3, true);
    input().InjectMousePosition({INFINITY, 0});
    input().InjectMouseScroll({0, NAN});
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(input().MousePresent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input.InjectTouch: the position of finger 1 is not finite"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input.InjectTouch: unknown touch phase 9 of finger 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input.InjectMouseButton: there is no mouse button 3 (0 to 2)"));
}

}  // namespace
}  // namespace platform::testing
