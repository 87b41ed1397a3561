#pragma once

#include "logger/TbLogger.h"

namespace gamesframework {

// Decides whether the running device is low-end, so callers can choose a cheaper quality.
class LowEndDeviceChecker {
public:
    LowEndDeviceChecker() = delete;

    // Low-end when graphics memory < 512 MB, shader level < 30 or system memory < 1024 MB (the
    // engine's device profile); logs the decision and the three values at Info. Not cached.
    static bool IsLowEnd(const logger::TbLogger& logger);
};

}  // namespace gamesframework
