#pragma once

#include <stdexcept>
#include <string>

namespace games::voxel {

// A world file (or embedded world) that could not be read; carries the message of the failure it wraps.
class WorldLoadException : public std::runtime_error {
public:
    explicit WorldLoadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace games::voxel
