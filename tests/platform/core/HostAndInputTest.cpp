/*
 * Checks what crosses the engine's border: messages from and to the host, injected touches, and
 * settings written to disk. Messages and touches are queued by a call and take effect in the next
 * Step, so the tests inject first, step, then look. The settings test needs no frame: pausing and
 * restarting are what trigger the write.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/Input.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class Receiver : public Component {
public:
    // The handler is found by this name, so a message with another name finds no receiver even on
    // the right object.
    Receiver() { ListenMessage("SetGameMetadata", &Receiver::SetGameMetadata); }
    void SetGameMetadata(const std::string& text) {
        // Thrown before the text is stored, so a failed message leaves no trace in the list.
        if (text == "boom") throw std::runtime_error("cannot parse");
        received.push_back(text);
    }
    std::vector<std::string> received;
};

using HostBridgeTest = EngineTest;

TEST_F(HostBridgeTest, MessagesReachTheNamedObjectInTheFrameLoop) {
    auto& receiver = GameObject::Create("GameInitializer").AddComponent<Receiver>();
    engine().Host().SendMessage("GameInitializer", "SetGameMetadata", "{\"game_id\":\"memory\"}");
    EXPECT_TRUE(receiver.received.empty()) << "delivery waits for the frame";
    engine().Host().SendMessage("GameInitializer", "SetGameMetadata", "boom");
    engine().Host().SendMessage("Nobody", "SetGameMetadata", "x");
    engine().Host().SendMessage("GameInitializer", "Unknown", "x");
    // One frame handles all four messages. The exception from "boom" must neither escape the step
    // nor keep the two messages after it from being reported.
    Step();
    EXPECT_THAT(receiver.received, ::testing::ElementsAre("{\"game_id\":\"memory\"}"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot parse"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nobody.SetGameMetadata\" was dropped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no receiver"));

    std::vector<std::string> sent;
    engine().Host().SetHostCallback([&](const std::string& text) { sent.push_back(text); });
    engine().Host().SendToHost("CLOSE_UNITY");
    EXPECT_THAT(sent, ::testing::ElementsAre("CLOSE_UNITY"));
    // The length of 31 counts the NUL and the "GB" behind it; without it the string would end
    // after "en", at 28.
    engine().Host().SendToHost(std::string("Setting SelectedLocale to en\0GB", 31));
    EXPECT_THAT(sent, ::testing::ElementsAre("CLOSE_UNITY")) << "a C string would end at the NUL";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "holds a NUL character and was not sent: \"Setting SelectedLocale to en\\u0000GB\""));
}

using InputTest = EngineTest;

TEST_F(InputTest, TouchesMoveThroughTheirPhasesFrameByFrame) {
    Input& input = engine().GetInput();
    input.InjectTouch(3, TouchPhase::Began, {10, 10});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Two moves within one frame merge into one: the delta runs from the last frame's (10, 10) to
    // (20, 12), giving (10, 2).
    input.InjectTouch(3, TouchPhase::Moved, {15, 10});
    input.InjectTouch(3, TouchPhase::Moved, {20, 12});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 2));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // A frame without new input turns a held touch stationary and clears its delta.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    input.InjectTouch(3, TouchPhase::Ended, {20, 12});
    input.InjectTouch(8, TouchPhase::Moved, {1, 1});  // never began: ignored
    Step();
    // The ended touch stays visible for this one frame, so that its end can be seen; finger 8 adds
    // nothing to the count.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    engine().Quality().SetMultiTouchEnabled(false);
    engine().GetInput().InjectTouch(1, TouchPhase::Began, {0, 0});
    engine().GetInput().InjectTouch(2, TouchPhase::Began, {5, 5});
    Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    engine().Quality().SetMultiTouchEnabled(true);
    // Finger 2 has to begin again, because its first touch was ignored. Finger 1 was never lifted,
    // which makes two.
    engine().GetInput().InjectTouch(2, TouchPhase::Began, {5, 5});
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
}

using StoredSettingsFlushTest = EngineTest;

TEST_F(StoredSettingsFlushTest, SettingsReachTheFileOnPauseAndAtShutdown) {
    const auto file = std::filesystem::path(engine().Folders().PersistentDataPath()) / "StoredSettings.json";
    engine().Settings().SetInt("NumberOfPlayableCards", 8);
    // Setting a value changes memory only; the file appears with the pause.
    EXPECT_FALSE(std::filesystem::exists(file));
    engine().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(file));
    engine().SetPaused(false);

    // Set after the pause has already saved, so this value can reach the file only through the
    // shutdown. 12.5 has an exact binary form, which allows the plain comparison below.
    engine().Settings().SetFloat("TotalTimeToComplete", 12.5f);
    RestartEngine();
    EXPECT_EQ(engine().Settings().GetInt("NumberOfPlayableCards"), 8);
    EXPECT_EQ(engine().Settings().GetFloat("TotalTimeToComplete"), 12.5f);
}

}  // namespace
}  // namespace platform::testing
