/*
 * Feeds hand-made SDL mouse, finger and window events to a PointerMapper and compares the touches
 * that come out. The mapper remembers which pointers are down and where, so the order of events
 * within a test matters. Positions change from SDL's top-left origin to pixels counted from the
 * bottom left.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "player/PointerMapper.h"

namespace {

using player::PointerMapper;
using player::TouchEvent;

// Width and height differ so that a mix-up of the axes changes the expected numbers.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    // The values follow the field order of SDL_MouseButtonEvent: type, timestamp, window, mouse,
    // button, state, clicks, padding, x and y.
    event.button = {type, 0, 1, which, button, static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not pixels. The default device only
// has to differ from SDL_MOUSE_TOUCHID, which marks fingers made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class PointerMapperTest : public ::testing::Test {
protected:
    std::vector<TouchEvent> Map(const SDL_Event& event) {
        const auto touches = mapper_.Map(event, kWidth, kHeight);
        return {touches.begin(), touches.end()};
    }

    PointerMapper mapper_;
};

TEST_F(PointerMapperTest, TheLeftButtonIsFingerZeroFromTheBottomLeft) {
    EXPECT_TRUE(Map(MouseMotion(5, 5)).empty()) << "hovering is no touch";
    // A mouse position names a pixel and the touch lands at its centre: x is 10 + 0.5, and the top
    // row 0 becomes 100 - 0.5 = 99.5.
    EXPECT_EQ(Map(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0)), (std::vector<TouchEvent>{{0, MINIGAMES_TOUCH_BEGAN, 10.5f, 99.5f}}));
    EXPECT_EQ(Map(MouseMotion(20, 99)), (std::vector<TouchEvent>{{0, MINIGAMES_TOUCH_MOVED, 20.5f, 0.5f}}));
    EXPECT_TRUE(Map(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 99, SDL_BUTTON_RIGHT)).empty());
    EXPECT_EQ(Map(MouseButton(SDL_MOUSEBUTTONUP, 30, 50)), (std::vector<TouchEvent>{{0, MINIGAMES_TOUCH_ENDED, 30.5f, 49.5f}}));
    EXPECT_TRUE(Map(MouseMotion(40, 50)).empty());
    EXPECT_TRUE(Map(MouseButton(SDL_MOUSEBUTTONUP, 40, 50)).empty()) << "no second end";
}

TEST_F(PointerMapperTest, FingersTakeFreeIdsFromOneAndNothingArrivesTwice) {
    // Fractions are scaled without the half pixel: 0.25 * 200 = 50, and (1 - 0.25) * 100 = 75. Ids
    // start at 1 because 0 belongs to the mouse.
    EXPECT_EQ(Map(Finger(SDL_FINGERDOWN, 900, 0.25f, 0.25f)), (std::vector<TouchEvent>{{1, MINIGAMES_TOUCH_BEGAN, 50.0f, 75.0f}}));
    EXPECT_EQ(Map(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f)), (std::vector<TouchEvent>{{2, MINIGAMES_TOUCH_BEGAN, 100.0f, 50.0f}}));
    EXPECT_TRUE(Map(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty())
        << "the mouse SDL makes up from a finger";
    EXPECT_TRUE(Map(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)).empty()) << "the finger SDL makes up from the mouse";
    EXPECT_EQ(Map(Finger(SDL_FINGERMOTION, 900, 0.5f, 1.0f)), (std::vector<TouchEvent>{{1, MINIGAMES_TOUCH_MOVED, 100.0f, 0.0f}}));
    EXPECT_EQ(Map(Finger(SDL_FINGERUP, 900, 0.5f, 1.0f)), (std::vector<TouchEvent>{{1, MINIGAMES_TOUCH_ENDED, 100.0f, 0.0f}}));
    EXPECT_TRUE(Map(Finger(SDL_FINGERMOTION, 900, 0.5f, 1.0f)).empty()) << "a lifted finger is gone";
    // Finger 901 still holds id 2, so the newcomer gets 1, the lowest free id.
    EXPECT_EQ(Map(Finger(SDL_FINGERDOWN, 902, 0.0f, 0.0f)).at(0).finger, 1) << "a freed id is taken again";
}

TEST_F(PointerMapperTest, MoreFingersThanTrackedAreLeftOut) {
    // SDL's own finger id 0 is used here too, so the mapper cannot treat 0 as the mark of a free
    // slot.
    for (int finger = 0; finger < PointerMapper::kMaxFingers; ++finger)
        ASSERT_EQ(Map(Finger(SDL_FINGERDOWN, finger, 0.5f, 0.5f)).size(), 1u);
    EXPECT_TRUE(Map(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f)).empty());
    EXPECT_TRUE(Map(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)).empty());
}

TEST_F(PointerMapperTest, LosingFocusCancelsEveryTouchStillDown) {
    Map(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Map(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The focus event carries no position, so the touches are canceled at the last ones
    // remembered, the mouse's first.
    EXPECT_EQ(Map(focusLost),
              (std::vector<TouchEvent>{{0, MINIGAMES_TOUCH_CANCELED, 10.5f, 89.5f}, {1, MINIGAMES_TOUCH_CANCELED, 100.0f, 50.0f}}));
    EXPECT_TRUE(Map(focusLost).empty());
    // The cancel already closed this touch; the late release must not close it again.
    EXPECT_TRUE(Map(MouseButton(SDL_MOUSEBUTTONUP, 10, 10)).empty());
}

}  // namespace
