#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/input/VirtualInput.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

struct ButtonFrame {
    bool down;
    bool held;
    bool up;
};

class VirtualInputTest : public EngineTest {
protected:
    // Steps one frame per entry and checks the button as that frame sees it.
    void ExpectFrames(const char* name, std::initializer_list<ButtonFrame> frames) {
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

    VirtualInput::SetButtonUp("Jump");
    ExpectFrames("Jump", {{false, false, true}, {false, false, false}});

    VirtualInput::SetButtonDown("Jump");  // a tap within one frame
    VirtualInput::SetButtonUp("Jump");
    ExpectFrames("Jump", {{true, true, false}, {false, false, true}, {false, false, false}});

    VirtualInput::SetButtonDown("Jump");
    VirtualInput::SetButtonDown("Jump");  // pressing a pressed button changes nothing
    ExpectFrames("Jump", {{true, true, false}, {false, true, false}});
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
    VirtualInput::SetAxis("Horizontal", NAN);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput.SetAxis: the value of 'Horizontal' is not finite"));
}

TEST_F(VirtualInputTest, ANameIsRegisteredOnceAndUnknownNamesReadNothing) {
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    VirtualInput::SetAxis("Horizontal", 1.0f);
    EXPECT_FALSE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VirtualInput.RegisterVirtualAxis: 'Horizontal' is registered already"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 1.0f) << "the first registration stays, with its value";
    EXPECT_TRUE(VirtualInput::RegisterVirtualButton("Horizontal")) << "buttons and axes have names of their own";
    EXPECT_FALSE(VirtualInput::RegisterVirtualButton(""));

    VirtualInput::UnRegisterVirtualAxis("Horizontal");
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    VirtualInput::SetAxis("Horizontal", 1.0f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "setting an unknown axis makes none";
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Horizontal' is not registered"), 1u) << "one line per unknown name";

    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f) << "registered again, it starts from nothing";
    VirtualInput::UnRegisterVirtualAxis("Horizontal");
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
    VirtualInput::SetButtonDown("FlyEnable");
    RestartEngine();
    EXPECT_FALSE(VirtualInput::ButtonExists("FlyEnable"));
    ASSERT_TRUE(VirtualInput::RegisterVirtualButton("FlyEnable"));
    Step();
    EXPECT_FALSE(VirtualInput::GetButtonDown("FlyEnable")) << "nothing of the first engine's presses";
}

}  // namespace
}  // namespace platform::testing
