/*
 * Supplies ready-made device descriptions and answers two questions about a profile's shape. Each
 * preset starts from the struct's default member values and overrides the fields it names, so a
 * field left out takes the desktop value. The results are plain values that a caller may adjust
 * further.
 */
#include "platform/services/DeviceProfile.h"

#include <algorithm>

namespace platform {

// The struct's defaults are this preset: changing one there also changes the other presets that do
// not name it.
DeviceProfile DeviceProfile::Desktop() { return DeviceProfile{}; }

// Designated initializers must follow the order in which the struct declares its fields. The
// orientation is not named and stays LandscapeLeft, which the notch's place in the safe area
// relies on.
DeviceProfile DeviceProfile::Phone() {
    return DeviceProfile{.screenWidth = 2400,
                         .screenHeight = 1080,
                         .dpi = 460.0f,
                         // The notch sits on the left edge in LandscapeLeft; the gesture bar takes the bottom.
                         .safeArea = Rect(96.0f, 48.0f, 2400.0f - 96.0f, 1080.0f - 48.0f),
                         .displayWidth = 2400,
                         .displayHeight = 1080,
                         .systemMemoryMB = 6144,
                         .graphicsMemoryMB = 2048,
                         .graphicsDeviceName = "Adreno (TM) 650",
                         .graphicsDeviceVersion = "OpenGL ES 3.2",
                         .processorCount = 8,
                         .deviceModel = "Generic Android Phone",
                         .platform = RuntimePlatform::Android,
                         .operatingSystem = "Android OS 13 / API-33"};
}

// The safe area equals the whole screen, so there is no inset. The shader level is not named and
// stays 50.
DeviceProfile DeviceProfile::Tablet() {
    return DeviceProfile{.screenWidth = 2048,
                         .screenHeight = 1536,
                         .dpi = 264.0f,
                         .safeArea = Rect(0.0f, 0.0f, 2048.0f, 1536.0f),
                         .displayWidth = 2048,
                         .displayHeight = 1536,
                         .systemMemoryMB = 3072,
                         .graphicsMemoryMB = 1024,
                         .graphicsDeviceName = "Apple A10 GPU",
                         .graphicsDeviceVersion = "Metal",
                         .processorCount = 4,
                         .deviceModel = "iPad7,5",
                         .platform = RuntimePlatform::IPhonePlayer,
                         .operatingSystem = "iPadOS 16.7"};
}

// The display size is not named; the default 1280 x 720 happens to match this screen, so a change
// of screen size has to name it too. This is the one preset that lowers the shader level, from 50
// to 30.
DeviceProfile DeviceProfile::LowEnd() {
    return DeviceProfile{.screenWidth = 1280,
                         .screenHeight = 720,
                         .dpi = 294.0f,
                         .safeArea = Rect(0.0f, 0.0f, 1280.0f, 720.0f),
                         .systemMemoryMB = 1024,
                         .graphicsMemoryMB = 256,
                         .graphicsShaderLevel = 30,
                         .graphicsDeviceName = "Mali-400 MP",
                         .graphicsDeviceVersion = "OpenGL ES 2.0",
                         .processorCount = 4,
                         .deviceModel = "Generic Low-End Android Phone",
                         .platform = RuntimePlatform::Android,
                         .operatingSystem = "Android OS 8.1 / API-27"};
}

// 2400 x 1080 and 1080 x 2400 both give about 2.22. The check on both sides also keeps the
// division away from zero.
float DeviceProfile::AspectRatio() const {
    if (screenWidth <= 0 || screenHeight <= 0) return 0.0f;
    const int longSide = std::max(screenWidth, screenHeight);
    const int shortSide = std::min(screenWidth, screenHeight);
    return static_cast<float>(longSide) / static_cast<float>(shortSide);
}

// Goes by the picture's orientation, not by the sizes or by how the device is held: a 2400 x 1080
// profile set to Portrait gives false, and so does Unknown.
bool DeviceProfile::IsLandscape() const {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace platform
