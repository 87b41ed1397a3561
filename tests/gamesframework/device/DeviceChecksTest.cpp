/*
 * Checks three decisions taken from the simulated device's profile: whether it is low-end, whether
 * it is a tablet, and whether an object is rescaled for tablets. The tests write values or whole
 * presets into the engine's live profile and then call the code that reads it. Limits are probed
 * with table rows just at and just beyond them. The rescaling happens when a component starts, so
 * that test also needs a frame to run.
 */
#include <climits>
#include <string>

#include <glm/vec3.hpp>

#include "gamesframework/device/DeviceUtils.h"
#include "gamesframework/device/LowEndDeviceChecker.h"
#include "gamesframework/device/ScaleIfTablet.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework {
namespace {

using platform::DeviceProfile;
using platform::RuntimePlatform;

class DeviceChecksTest : public platform::testing::EngineTest {
protected:
    // Returns the engine's own profile by reference, so an assignment changes what the following
    // checks see.
    DeviceProfile& device() { return engine().Device(); }
    platform::testing::RecordingLogger recording;
};

struct MemoryCase {
    int graphicsMemoryMB;
    int graphicsShaderLevel;
    int systemMemoryMB;
    bool lowEnd;
    // Serves both as the trace label and as the exact message expected in the log.
    const char* line;
};

TEST_F(DeviceChecksTest, LowEndLimitsAreStrictAndTheDecisionIsLogged) {
    // The first three rows each fall one short of a single limit: 512 MB of graphics memory,
    // shader level 30 and 1024 MB of system memory. The fourth meets all three exactly and is
    // high-end, so one shortfall is enough and equality passes.
    const MemoryCase cases[] = {
        {511, 50, 4096, true, "Low-end device - ShaderLevel: 50 VRAM: 511 RAM: 4096"},
        {512, 29, 4096, true, "Low-end device - ShaderLevel: 29 VRAM: 512 RAM: 4096"},
        {512, 50, 1023, true, "Low-end device - ShaderLevel: 50 VRAM: 512 RAM: 1023"},
        {512, 30, 1024, false, "High-end device - ShaderLevel: 30 VRAM: 512 RAM: 1024"},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The recorder is shared by all rows; without clearing, the check for exactly one entry
        // would fail from the second row on.
        recording.destination->Clear();
        device().graphicsMemoryMB = c.graphicsMemoryMB;
        device().graphicsShaderLevel = c.graphicsShaderLevel;
        device().systemMemoryMB = c.systemMemoryMB;

        EXPECT_EQ(LowEndDeviceChecker::IsLowEnd(recording.logger), c.lowEnd);
        const auto entries = recording.destination->Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, logger::Level::Info);
        EXPECT_EQ(entries[0].msg, c.line);
    }
}

TEST_F(DeviceChecksTest, OnlyTheLowEndPresetIsLowEnd) {
    const std::pair<DeviceProfile, bool> presets[] = {{DeviceProfile::LowEnd(), true},
                                                      {DeviceProfile::Desktop(), false},
                                                      {DeviceProfile::Phone(), false},
                                                      {DeviceProfile::Tablet(), false}};
    for (const auto& [profile, lowEnd] : presets) {
        SCOPED_TRACE(profile.deviceModel);
        // Replaces the whole profile, so no value of the previous preset can affect this one.
        device() = profile;
        EXPECT_EQ(LowEndDeviceChecker::IsLowEnd(recording.logger), lowEnd);
    }
}

struct ScreenCase {
    RuntimePlatform platform;
    int width;
    int height;
    float dpi;
    const char* model;
    bool tablet;
};

TEST_F(DeviceChecksTest, TabletIsSixInchesOfDiagonalOrAnIPadModelOnTheIOSPlayer) {
    const RuntimePlatform android = RuntimePlatform::Android;
    const RuntimePlatform ios = RuntimePlatform::IPhonePlayer;
    // The diagonal in pixels divided by the dpi has to reach 6 inches: 2400 / 400 is 6.0 and
    // passes, 2400 / 401 is about 5.99 and fails. On the iOS player size does not count: 4096 x
    // 4096 at 96 dpi would be some 60 inches, yet the iPhone model is no tablet, while 800 x 480
    // at 326 dpi, under 3 inches, is one by its model. The model matches in any letter case and
    // anywhere in the string.
    const ScreenCase cases[] = {
        {android, 2048, 1536, 264.0f, "Tab", true},     // 2560 px: 9.7 in
        {android, 1920, 1080, 440.0f, "Phone", false},  // 5.0 in
        {android, 1920, 1080, 0.0f, "Phone", true},     // counts as 96 dpi: 22.9 in
        {android, 1920, 1080, -5.0f, "Phone", true},    // no reading either
        {android, 1440, 1920, 400.0f, "Tall", true},    // 2400 px: exactly 6 in, portrait
        {android, 1440, 1920, 401.0f, "Tall", false},   // just under 6 in
        {android, 800, 480, 240.0f, "iPad", false},     // 3.9 in: the model counts only on the iOS player
        {ios, 800, 480, 326.0f, "iPad7,5", true},       // the model alone decides
        {ios, 800, 480, 326.0f, "IPAD mini", true},
        {ios, 800, 480, 326.0f, "my-ipad", true},
        {ios, 4096, 4096, 0.0f, "iPhone14,2", false},
        // Sums of squares beyond 32 bits (and INT_MIN², which even a signed 64-bit sum overflows).
        {android, INT_MAX, INT_MAX, 5.0e8f, "Huge", true},   // 3.04e9 px: 6.07 in
        {android, INT_MAX, INT_MAX, 5.1e8f, "Huge", false},  // 5.95 in
        {android, INT_MIN, INT_MIN, 5.0e8f, "Odd", true},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.dpi) + " " + c.model);
        device().platform = c.platform;
        device().screenWidth = c.width;
        device().screenHeight = c.height;
        device().dpi = c.dpi;
        device().deviceModel = c.model;
        EXPECT_EQ(DeviceUtils::CheckIfIsTablet(), c.tablet);
    }
}

TEST_F(DeviceChecksTest, TabletPresetIsATabletAndThePhonesNot) {
    device() = DeviceProfile::Tablet();
    EXPECT_TRUE(DeviceUtils::CheckIfIsTablet());
    device() = DeviceProfile::Phone();
    EXPECT_FALSE(DeviceUtils::CheckIfIsTablet());
    // The low-end preset is no tablet either, which lets the scaling test below use it as its
    // counterexample.
    device() = DeviceProfile::LowEnd();
    EXPECT_FALSE(DeviceUtils::CheckIfIsTablet());
}

TEST_F(DeviceChecksTest, ScaleIfTabletScalesOnlyOnTabletsWhenItStarts) {
    // On a tablet the scale is replaced, not multiplied: (2, 3, 4) becomes (0.5, 0.5, 1), where a
    // product would give (1, 1.5, 4). On the other device it stays as it was.
    const std::pair<DeviceProfile, glm::vec3> cases[] = {{DeviceProfile::Tablet(), glm::vec3(0.5f, 0.5f, 1.0f)},
                                                         {DeviceProfile::LowEnd(), glm::vec3(2.0f, 3.0f, 4.0f)}};
    for (const auto& [profile, scaleAfterStart] : cases) {
        SCOPED_TRACE(profile.deviceModel);
        device() = profile;
        platform::GameObject& object = platform::GameObject::Create("Scaled");
        object.GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});
        // Setting the scale after adding the component is early enough, because it is applied at
        // the start, in the next frame.
        object.AddComponent<ScaleIfTablet>()._scale = {0.5f, 0.5f, 1.0f};
        EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2.0f, 3.0f, 4.0f));  // nothing before Start

        Step();
        EXPECT_EQ(object.GetTransform().LocalScale(), scaleAfterStart);
        platform::Object::DestroyImmediate(&object);
    }
}

}  // namespace
}  // namespace gamesframework
