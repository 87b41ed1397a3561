#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include <emmintrin.h>

#include "platform/rendering/shading/ColorBytes.h"

namespace platform::software {

// RGBA bytes in one word as textures and targets hold them: R in the low byte, A in the high one.
// Each channel is ByteValue's, the four at once: max(x, 0) reads NaN as 0 and -0 as 0, as Unit does.
inline uint32_t PackedColor(glm::vec4 color) {
    const __m128 unit = _mm_min_ps(_mm_max_ps(_mm_setr_ps(color.r, color.g, color.b, color.a), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unit, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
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
