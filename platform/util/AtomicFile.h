#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to "<target>.tmp" beside the target, then renames it over the target, so readers see
// either the old file or the new one, never a partial write. Creates the parent folders. On failure
// logs an error naming the path and the reason, removes the temporary file, leaves the target as it
// was and returns false.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The stream's bytes to its end; nullopt when a read fails.
std::optional<std::string> ReadToEnd(std::istream& stream);

// The whole file as bytes; nullopt when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace platform
