#pragma once

namespace gamesframework {

// Device-class tests.
class DeviceUtils {
public:
    DeviceUtils() = delete;

    // On the iOS player: the model name contains "ipad" in any letter case. Elsewhere: the screen's
    // diagonal is at least 6 inches, at the reported dpi (96 when it reports none). Not cached.
    static bool CheckIfIsTablet();
};

}  // namespace gamesframework
