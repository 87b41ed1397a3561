#pragma once

#include <bit>
#include <cstdint>

namespace platform::software {

// A channel clamped to 0..1; NaN reads as 0. Works on the bits with masks (for floats of one sign
// their order is that of the integers), so loops over it vectorize without floating-point compares.
inline float Unit(float channel) {
    constexpr int32_t one = 0x3F800000;
    constexpr int32_t infinity = 0x7F800000;
    int32_t bits = std::bit_cast<int32_t>(channel);
    bits &= -static_cast<int32_t>((bits & 0x7FFFFFFF) <= infinity);  // NaN to 0
    bits &= ~(bits >> 31);                                           // negative and -0 to 0
    bits = bits > one ? one : bits;
    return std::bit_cast<float>(bits);
}

// A channel 0..1 as its byte value, rounded to nearest (clamped, NaN as 0).
inline int ByteValue(float channel) { return static_cast<int>(Unit(channel) * 255.0f + 0.5f); }
inline uint8_t ToByte(float channel) { return static_cast<uint8_t>(ByteValue(channel)); }

// value / 255 rounded to nearest, exactly, for a value in 0 .. 255 * 256: the blends' integer products.
inline int Div255(int value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

}  // namespace platform::software
