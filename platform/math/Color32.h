#pragma once

#include <cstdint>

namespace platform {

// RGBA, each channel one byte.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace platform
