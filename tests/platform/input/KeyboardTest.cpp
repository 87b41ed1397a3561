/*
 * Checks how injected key events turn into down, held and up states over frames. A key takes one
 * change per step and further changes of that key wait in order, while different keys advance side
 * by side. Each test queues events, steps, and reads the static Input queries.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class InputKeyboardTest : public EngineTest {
protected:
    Input& input() { return engine().GetInput(); }
};

TEST_F(InputKeyboardTest, AKeyIsPressedHeldAndReleasedFrameByFrame) {
    input().InjectKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "keys change in the input step";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(input().MousePresent()) << "a key is not the mouse";
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    // Space is held here, so the up shows in the next frame and the repeated down in the one after
    // it.
    input().InjectKey(KeyCode::Space, false);
    input().InjectKey(KeyCode::Space, true);  // released and pressed again within one frame
    input().InjectKey(KeyCode::A, true);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A)) << "other keys do not wait";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));

    // A is still held from before. Up, down, up therefore need three frames, and a fourth shows
    // the key at rest with no leftover event.
    input().InjectKey(KeyCode::A, false);
    input().InjectKey(KeyCode::A, true);
    input().InjectKey(KeyCode::A, false);  // a tap within one frame after a release
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(InputKeyboardTest, KeysOutsideTheKeyboardAreLoggedAndDropped) {
    input().InjectKey(KeyCode::None, true);
    // The count itself lies outside the accepted codes, as does None with value 0.
    input().InjectKey(static_cast<KeyCode>(kKeyCodeCount), true);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input.InjectKey: there is no key 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input.InjectKey: there is no key " + std::to_string(kKeyCodeCount)));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    // Queries outside the range answer false, even for a negative code.
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(-1)));
}

}  // namespace
}  // namespace platform::testing
