#include "platform/services/DeviceProfile.h"

#include <algorithm>

namespace platform {

DeviceProfile DeviceProfile::Desktop() { return DeviceProfile{}; }

DeviceProfile DeviceProfile::Phone() {
    DeviceProfile device;
    device.screenWidth = 2400;
    device.screenHeight = 1080;
    device.dpi = 420.0f;
    // The notch sits on the left edge in LandscapeLeft; the gesture bar takes the bottom.
    device.safeArea = Rect(96.0f, 48.0f, 2400.0f - 96.0f, 1080.0f - 48.0f);
    device.orientation = ScreenOrientation::LandscapeLeft;
    device.systemMemoryMB = 6144;
    device.graphicsMemoryMB = 2048;
    device.graphicsShaderLevel = 50;
    device.deviceModel = "Generic Android Phone";
    device.platform = RuntimePlatform::Android;
    device.operatingSystem = "Android OS 13 / API-33";
    return device;
}

DeviceProfile DeviceProfile::Tablet() {
    DeviceProfile device;
    device.screenWidth = 2048;
    device.screenHeight = 1536;
    device.dpi = 264.0f;
    device.safeArea = Rect(0.0f, 0.0f, 2048.0f, 1536.0f);
    device.orientation = ScreenOrientation::LandscapeLeft;
    device.systemMemoryMB = 3072;
    device.graphicsMemoryMB = 1024;
    device.graphicsShaderLevel = 50;
    device.deviceModel = "iPad7,5";
    device.platform = RuntimePlatform::IPhonePlayer;
    device.operatingSystem = "iPadOS 16.7";
    return device;
}

DeviceProfile DeviceProfile::LowEnd() {
    DeviceProfile device;
    device.screenWidth = 1280;
    device.screenHeight = 720;
    device.dpi = 294.0f;
    device.safeArea = Rect(0.0f, 0.0f, 1280.0f, 720.0f);
    device.orientation = ScreenOrientation::LandscapeLeft;
    device.systemMemoryMB = 1024;
    device.graphicsMemoryMB = 512;
    device.graphicsShaderLevel = 30;
    device.deviceModel = "Generic Low-End Android Phone";
    device.platform = RuntimePlatform::Android;
    device.operatingSystem = "Android OS 8.1 / API-27";
    return device;
}

float DeviceProfile::AspectRatio() const {
    if (screenWidth <= 0 || screenHeight <= 0) return 0.0f;
    const int longSide = std::max(screenWidth, screenHeight);
    const int shortSide = std::min(screenWidth, screenHeight);
    return static_cast<float>(longSide) / static_cast<float>(shortSide);
}

bool DeviceProfile::IsLandscape() const {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace platform
