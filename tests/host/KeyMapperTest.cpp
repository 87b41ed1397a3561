/*
 * Feeds hand-made SDL events to the key mapper and checks the key state and virtual axes the
 * engine reports afterwards. Map takes in events, Deliver hands the result to the engine and the
 * following step makes it visible, so the expectations sit behind a call of Frame.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "player/KeyMapper.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using player::KeyMapper;

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Motion(int dx, int dy) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

class KeyMapperTest : public EngineTest {
protected:
    // Hands the mapped events to the engine and runs the frame that sees them.
    void Frame() {
        keys_.Deliver(engine());
        Step();
    }

    // Kept for the whole test, so a key pressed in one frame still counts as held in the next.
    KeyMapper keys_;
};

TEST_F(KeyMapperTest, ArrowsAndLettersDriveTheAxesSpaceJumpsAndEveryKeyIsKept) {
    keys_.Map(Key(SDL_KEYDOWN, SDLK_LEFT));
    keys_.Map(Key(SDL_KEYDOWN, SDLK_w));
    keys_.Map(Key(SDL_KEYDOWN, SDLK_SPACE));
    keys_.Map(Motion(10, 4));
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
    // The axes move a tenth per unit of motion: 10 gives 1.0, and 4 down gives -0.4.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse Y"), -0.4f) << "the window counts rows down, the axis up";
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    keys_.Map(Key(SDL_KEYDOWN, SDLK_LEFT, 1));  // the key held down repeats
    // Left is still held at -1 and D adds +1, which makes the 0 checked below.
    keys_.Map(Key(SDL_KEYDOWN, SDLK_d));
    keys_.Map(Key(SDL_KEYUP, SDLK_SPACE));
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "left and right at once cancel out";
    EXPECT_EQ(VirtualInput::GetAxis("Mouse X"), 0.0f) << "no motion this frame";
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));

    // Left and D are both still held and sum to 0, so reading 0.5 shows that the mapper leaves an
    // axis alone until one of its keys changes.
    VirtualInput::SetAxis("Horizontal", 0.5f);  // an on-screen stick
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f) << "keys that did not change write nothing";

    // No key-up was sent for W; losing the focus has to release it and bring its axis back to 0.
    SDL_Event focusLost{};
    focusLost.window.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    keys_.Map(focusLost);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(KeyMapperTest, ANameAGameRegisteredIsWrittenNotRegisteredAgain) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    keys_.Map(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "registered already"));
    EXPECT_EQ(KeyMapper::KeyCodeOf(SDLK_KP_ENTER), std::nullopt) << "keys the engine does not know are left out";
}

}  // namespace
}  // namespace platform::testing
