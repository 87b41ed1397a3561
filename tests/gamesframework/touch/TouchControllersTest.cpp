/*
 * Feeds touches and mouse events into the engine's input, steps a frame, and checks what the touch
 * layer reports. The static InputManager calls are checked with real touches, across an engine
 * restart and with the mouse alone, while a TouchControllerEditor is checked as a source that
 * turns the mouse into one finger. Injected input is read back only after Step(), so the order
 * inject, step, check matters throughout.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "gamesframework/touch/DisableSimulateMouseAsTouch.h"
#include "gamesframework/touch/InputManager.h"
#include "gamesframework/touch/TouchControllerEditor.h"
#include "gamesframework/touch/TouchControllerFactory.h"
#include "gamesframework/touch/TouchControllerMobile.h"
#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using platform::TouchPhase;

class TouchControllersTest : public platform::testing::EngineTest {
protected:
    // Asks engine() on each call, so after RestartEngine() an injection goes to the new engine; a
    // reference kept from before would not follow it.
    platform::Input& input() { return engine().GetInput(); }
};

TEST_F(TouchControllersTest, InputManagerReadsTheTouchScreenOfWhicheverEngineIsCurrent) {
    input().InjectTouch(3, TouchPhase::Began, {10.0f, 20.0f});
    input().InjectTouch(7, TouchPhase::Began, {30.0f, 40.0f});
    Step();
    ASSERT_EQ(InputManager::TouchCount(), 2);
    // The index is the place in the list of touches, not the finger id: finger 7 was injected
    // second, so it is touch 1.
    EXPECT_EQ(InputManager::GetTouch(1).fingerId, 7);
    EXPECT_EQ(InputManager::GetTouch(1).position, glm::vec2(30.0f, 40.0f));
    EXPECT_EQ(InputManager::GetTouch(0).phase, TouchPhase::Began);

    RestartEngine();
    EXPECT_EQ(InputManager::TouchCount(), 0) << "the touches of the engine that ended are gone";
    input().InjectTouch(5, TouchPhase::Began, {1.0f, 2.0f});
    Step();
    ASSERT_EQ(InputManager::TouchCount(), 1);
    EXPECT_EQ(InputManager::GetTouch(0).fingerId, 5);
    // With one touch the only valid index is 0, so one past the end and a negative index must both
    // throw.
    EXPECT_THROW(InputManager::GetTouch(1), std::out_of_range);
    EXPECT_THROW(InputManager::GetTouch(-1), std::out_of_range);
}

TEST_F(TouchControllersTest, InputManagerIgnoresTheMouse) {
    input().InjectMousePosition({50.0f, 60.0f});
    input().InjectMouseButton(0, true);
    Step();
    // Proves that the press arrived; otherwise a touch count of 0 below would show nothing.
    ASSERT_TRUE(platform::Input::GetMouseButton(0));
    EXPECT_EQ(InputManager::TouchCount(), 0);
    EXPECT_NE(dynamic_cast<TouchControllerMobile*>(TouchControllerFactory::Create().get()), nullptr);
}

TEST_F(TouchControllersTest, TheMouseControllerReportsPressHoldAndReleaseAsOneFinger) {
    TouchControllerEditor mouse;
    struct Frame {
        bool move;
        int button;  // -1 no change, 0 release, 1 press
        int count;
        TouchPhase phase;
        glm::vec2 position;
    };
    // The rows build on each other, because the mouse stays where an earlier row put it: row 1
    // moves nothing and still expects (100, 200) from row 0.
    const Frame frames[] = {
        {true, 1, 1, TouchPhase::Began, {100.0f, 200.0f}},  {false, -1, 1, TouchPhase::Moved, {100.0f, 200.0f}},  // held still: still Moved
        {true, -1, 1, TouchPhase::Moved, {150.0f, 250.0f}}, {false, 0, 1, TouchPhase::Ended, {150.0f, 250.0f}},
        {true, -1, 0, TouchPhase::Ended, {300.0f, 10.0f}},  // afterwards the phase stays as it was
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        const Frame& f = frames[i];
        if (f.move) input().InjectMousePosition(f.position);
        // With -1 the button keeps its state, so the press of frame 0 lasts through frames 1 and 2
        // until frame 3 releases it.
        if (f.button >= 0) input().InjectMouseButton(0, f.button == 1);
        Step();
        EXPECT_EQ(mouse.TouchCount(), f.count) << "frame " << i;
        const platform::Touch touch = mouse.GetTouch(9);  // the index is not used
        EXPECT_EQ(touch.fingerId, 0) << "frame " << i;
        EXPECT_EQ(touch.phase, f.phase) << "frame " << i;
        EXPECT_EQ(touch.position, f.position) << "frame " << i;
    }
}

TEST_F(TouchControllersTest, DisableSimulateMouseAsTouchStopsTouchesPressingTheMouseWhenItsObjectStarts) {
    platform::GameObject::Create("Switch").AddComponent<DisableSimulateMouseAsTouch>();
    EXPECT_TRUE(input().SimulateMouseWithTouches()) << "not before the object starts";
    Step();
    EXPECT_FALSE(input().SimulateMouseWithTouches());
    // The touch must still be counted as a touch; only the mouse press that would come with it is
    // gone.
    input().InjectTouch(0, TouchPhase::Began, {10.0f, 10.0f});
    Step();
    EXPECT_EQ(InputManager::TouchCount(), 1);
    EXPECT_FALSE(platform::Input::GetMouseButton(0));
}

}  // namespace
}  // namespace gamesframework
