#pragma once

#include <filesystem>

namespace platform {

class ScreenCapture {
public:
    ScreenCapture() = delete;

    // Writes the last frame drawn to the screen as a PNG file (a relative path lies under the
    // persistent data folder). False, with a log line, when no screen has been drawn (the null
    // backend draws none) or the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace platform
