#pragma once

#include <filesystem>
#include <string>

namespace player {

// Writes width * height RGBA pixels, rows from the bottom one up, as a PNG file (through a temporary
// file, so a reader never sees half of it). False, with `error` filled, when there is no picture or
// the file cannot be written.
bool WriteScreenshot(const unsigned char* pixels, int width, int height, const std::filesystem::path& file, std::string& error);

}  // namespace player
