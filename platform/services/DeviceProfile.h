#pragma once

#include "platform/math/Rect.h"

#include <string>

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device the library runs on. Sizes and the safe area are in pixels; memory in megabytes.
struct DeviceProfile {
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    int systemMemoryMB = 8192;
    int graphicsMemoryMB = 2048;
    int graphicsShaderLevel = 50;
    std::string deviceModel = "Desktop";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string operatingSystem = "Linux";
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // The player's default window.
    static DeviceProfile Desktop();
    // A notched Android phone held in landscape.
    static DeviceProfile Phone();
    // An iPad-like tablet in landscape.
    static DeviceProfile Tablet();
    // A small, old Android phone.
    static DeviceProfile LowEnd();

    // Long side over short side (at least 1), whatever the orientation; 0 when a side is not positive.
    float AspectRatio() const;
    bool IsLandscape() const;
};

}  // namespace platform
