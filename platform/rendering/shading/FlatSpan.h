#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/rendering/shading/FragmentSpan.h"

namespace platform::software {

// A run of covered pixels of one row of a triangle without perspective whose corners share one colour
// (sprites, the UI, text), shaded on bytes: uv changes by the same step from column to column, so
// samplers step texel positions in fixed point. Pixel i < count sits at column x + offset[i] of row y
// (offsets grow; without gaps offset[i] == i). A flat shader writes each pixel's straight RGBA bytes
// to rgba[i] (R in the low byte, as textures and targets hold them).
struct FlatSpan {
    static constexpr int kMaxPixels = FragmentSpan::kMaxPixels;

    int count = 0;
    int y = 0;
    int x = 0;
    // uv at column x and its change per column.
    glm::vec2 uv{0.0f};
    glm::vec2 uvStep{0.0f};
    // The corners' colour, straight RGBA 0..1.
    glm::vec4 color{1.0f};
    int offset[kMaxPixels];
    uint32_t rgba[kMaxPixels];
};

// The byte counterpart of a span function for flat spans: reads the same uniforms, writes span.rgba.
// Runs on the tile workers, so it must only read shared data.
using FlatSpanFunction = void (*)(FlatSpan& span, const void* uniforms);

}  // namespace platform::software
