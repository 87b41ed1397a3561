#pragma once

#include <cstdint>

namespace platform {

// Handle of a started routine; stays valid (and reads as not running) after the routine ends.
struct Coroutine {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;

    bool IsValid() const { return index != UINT32_MAX; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;
};

}  // namespace platform
