#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/rendering/shading/ColorBytes.h"

namespace platform::software {

// RGBA bytes in one word as textures and targets hold them: R in the low byte, A in the high one.
inline uint32_t PackedColor(glm::vec4 color) {
    return static_cast<uint32_t>(ByteValue(color.r)) | static_cast<uint32_t>(ByteValue(color.g)) << 8 |
           static_cast<uint32_t>(ByteValue(color.b)) << 16 | static_cast<uint32_t>(ByteValue(color.a)) << 24;
}

inline constexpr uint32_t kPackedWhite = 0xFFFFFFFFu;

// Over `count` packed pixels, on the processor's vector level, the same bytes on every one:
// each channel times the tint's, over 255 rounded to nearest (a white tint changes nothing).
void TintPacked(uint32_t* pixels, int count, uint32_t tint);
// Each channel times that of `by`'s pixel, the same way.
void ModulatePacked(uint32_t* pixels, const uint32_t* by, int count);
// Only the alpha channel times that of `by`'s pixel.
void ModulateAlphaPacked(uint32_t* pixels, const uint32_t* by, int count);

}  // namespace platform::software
