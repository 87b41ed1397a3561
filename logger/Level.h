#pragma once

#include <cstdint>

namespace logger {

// Higher is more severe; destinations filter by comparing the numbers.
enum class Level : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

}  // namespace logger
