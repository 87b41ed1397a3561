/*
 * Exercises the static registry of named buttons and axes that on-screen controls write and game
 * code reads. Names must be registered before use; button changes take effect at the next input
 * step, while an axis value is readable at once. Faulty calls are reported to a log and otherwise
 * leave the state as it was. The registry state belongs to the running engine, and VirtualAxis
 * objects claim names in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/VirtualAxis.h"
#include "platform/input/VirtualInput.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

// The three answers expected in one frame. A press frame is {true, true, false}, a held frame
// {false, true, false} and a release frame {false, false, true}.
struct ButtonFrame {
    bool down;
    bool held;
    bool up;
};

class VirtualInputTest : public EngineTest {
protected:
    // Steps one frame per entry and checks the button as that frame sees it.
    void ExpectFrames(const char* name, std::initializer_list<ButtonFrame> frames) {
        // The frame number serves the failure messages, since one call may check several frames.
        int frame = 0;
        for (const ButtonFrame& expected : frames) {
            Step();
            EXPECT_EQ(VirtualInput::GetButtonDown(name), expected.down) << name << ", frame " << frame;
            EXPECT_EQ(VirtualInput::GetButton(name), expected.held) << name << ", frame " << frame;
            EXPECT_EQ(VirtualInput::GetButtonUp(name), expected.up) << name << ", frame " << frame;
            ++frame;
        }
    }
};

TEST_F(VirtualInputTest, APressAndAReleaseAreEachSeenForOneFrame) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualButton("Jump"));
    VirtualInput::SetButtonDown("Jump");
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump")) << "a press counts from the next input step";
    ExpectFrames("Jump", {{true, true, false}, {false, true, false}});

    // The button was left held by the frames above, so this release has a press to end. Each block
    // here starts from the state the previous one leaves.
    VirtualInput::SetButtonUp("Jump");
    ExpectFrames("Jump", {{false, false, true}, {false, false, false}});

    // Both calls come before a step, yet the press and the release get a frame each; otherwise a
    // quick tap would be lost to code that polls once per frame.
    VirtualInput::SetButtonDown("Jump");  // a tap within one frame
    VirtualInput::SetButtonUp("Jump");
    ExpectFrames("Jump", {{true, true, false}, {false, false, true}, {false, false, false}});

    VirtualInput::SetButtonDown("Jump");
    VirtualInput::SetButtonDown("Jump");  // pressing a pressed button changes nothing
    ExpectFrames("Jump", {{true, true, false}, {false, true, false}});
    // The second release is ignored as well: the frame after the up is idle, with no second up
    // queued.
    VirtualInput::SetButtonUp("Jump");
    VirtualInput::SetButtonUp("Jump");
    ExpectFrames("Jump", {{false, false, true}, {false, false, false}});
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(VirtualInputTest, AnAxisReadsTheLastValueSetAtOnce) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    VirtualInput::SetAxis("Horizontal", -0.5f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
    Step();
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f) << "an axis keeps its value over frames";
    // A value that is not finite is refused with an error, and the axis keeps its last good value
    // of -0.5.
    VirtualInput::SetAxis("Horizontal", NAN);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput.SetAxis: the value of 'Horizontal' is not finite"));
}

TEST_F(VirtualInputTest, ANameIsRegisteredOnceAndUnknownNamesReadNothing) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    VirtualInput::SetAxis("Horizontal", 1.0f);
    // A duplicate registration returns false and resets nothing, as the value 1 set before it
    // shows.
    EXPECT_FALSE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput.RegisterVirtualAxis: 'Horizontal' is registered already"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f) << "the first registration stays, with its value";
    EXPECT_TRUE(VirtualInput::RegisterVirtualButton("Horizontal")) << "buttons and axes have names of their own";
    EXPECT_FALSE(VirtualInput::RegisterVirtualButton(""));

    VirtualInput::UnRegisterVirtualAxis("Horizontal");
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    // By now the name has been read and then written while unregistered, and it is read once more
    // below. Those three calls share a single warning, so polling a missing axis does not flood
    // the log.
    VirtualInput::SetAxis("Horizontal", 1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "setting an unknown axis makes none";
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Horizontal' is not registered"), 1u) << "one line per unknown name";

    // Registering the name clears both its old value and the memory that it was warned about,
    // which is why the count below rises to 2.
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "registered again, it starts from nothing";
    VirtualInput::UnRegisterVirtualAxis("Horizontal");
    // The result is dropped on purpose; the call is made for the warning it causes.
    VirtualInput::GetAxis("Horizontal");
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Horizontal' is not registered"), 2u) << "gone again, it is named again";

    VirtualInput::SetButtonDown("FlyUp");
    Step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("FlyUp"));
    EXPECT_FALSE(VirtualInput::GetButton("FlyUp"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "VirtualInput.SetButtonDown: 'FlyUp' is not registered"));
}

TEST_F(VirtualInputTest, EachEngineHasARegistryOfItsOwn) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualButton("FlyEnable"));
    // This press is still waiting when the engine restarts, as no step follows it. Registering the
    // same name again must not bring it back.
    VirtualInput::SetButtonDown("FlyEnable");
    RestartEngine();
    EXPECT_FALSE(VirtualInput::ButtonExists("FlyEnable"));
    ASSERT_TRUE(VirtualInput::RegisterVirtualButton("FlyEnable"));
    Step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("FlyEnable")) << "nothing of the first engine's presses";
}

TEST_F(VirtualInputTest, TheRegistryWritesToTheLogItIsGivenUntilItGetsTheEngineLogBack) {
    std::vector<std::string> given;
    // The lambda holds a reference to the local vector, so it has to be replaced before that
    // vector goes out of scope; SetLog(nullptr) below does this.
    const VirtualInput::Log previous = VirtualInput::SetLog([&](LogLevel level, std::string_view text) {
        given.push_back((level == LogLevel::Error ? "error: " : "warning: ") + std::string(text));
    });
    // An empty function stands for the engine log, so the value handed back tests as false here
    // and as true once the lambda is being replaced.
    EXPECT_FALSE(previous) << "the engine log at first";
    VirtualInput::GetAxis("Mouse X");
    VirtualInput::RegisterVirtualButton("");
    ASSERT_EQ(given.size(), 2u);
    // rfind with start position 0 can match just at the beginning, so a result of 0 means that the
    // line starts with this text.
    EXPECT_EQ(given[0].rfind("warning: VirtualInput.GetAxis: 'Mouse X' is not registered", 0), 0u) << given[0];
    EXPECT_EQ(given[1].rfind("error: VirtualInput.RegisterVirtualButton: a name is needed", 0), 0u) << given[1];
    // While the replacement is in place, the engine log receives no copy of the messages.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

    EXPECT_TRUE(VirtualInput::SetLog(nullptr)) << "it hands back the log it replaces";
    VirtualInput::GetAxis("Mouse Y");
    EXPECT_EQ(given.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Mouse Y' is not registered"));
}

TEST_F(VirtualInputTest, AnAxisObjectRefusedItsNameLeavesTheHoldersAxisAlone) {
    VirtualAxis holder("Horizontal");
    VirtualAxis latecomer("Horizontal");
    ASSERT_TRUE(holder.Register());
    EXPECT_FALSE(latecomer.Register());
    holder.Update(0.5f);
    // The refused object may still be updated and unregistered; both calls do nothing to the axis,
    // so the value stays 0.5 and the name stays taken.
    latecomer.Update(-1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    latecomer.Unregister();
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal")) << "only the holder takes the name away";
    // The holder's own call frees the name in the registry and clears its Registered state.
    holder.Unregister();
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(holder.Registered());
}

}  // namespace
}  // namespace platform::testing
