#pragma once

#include "platform/math/Rect.h"

#include <string>

namespace platform {

// How the screen's picture is turned; Unknown (0) is no orientation yet.
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// How the device is held.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device the library runs on. Sizes and the safe area are in pixels; memory in megabytes. The
// screen is the window drawn into; the display is the monitor's current mode.
struct DeviceProfile {
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
    // Which orientations the screen may turn to by itself.
    bool autorotateToPortrait = false;
    bool autorotateToPortraitUpsideDown = false;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int displayWidth = 1280;
    int displayHeight = 720;
    int systemMemoryMB = 8192;
    int graphicsMemoryMB = 2048;
    int graphicsShaderLevel = 50;
    // The graphics device's name and its API version text, as a driver reports them.
    std::string graphicsDeviceName = "Software Rasterizer";
    std::string graphicsDeviceVersion = "Software 1.0";
    int processorCount = 8;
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
