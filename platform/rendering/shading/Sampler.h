#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/shading/FragmentSpan.h"

namespace platform::software {

// The texture's own filter and wrap modes.
using FilterMode = platform::FilterMode;
using WrapMode = platform::TextureWrapMode;

// Texture sampling for shaders: uv (0, 0) is the texture's lower-left corner, texel i's centre lies
// at (i + 0.5) / size, so bilinear sampling at a centre returns that texel. Returns RGBA 0..1.
// NaN reads as 0; a repeating coordinate too large to have a fraction reads as 0 too.
glm::vec4 Sample(const Texture2D& texture, glm::vec2 uv, FilterMode filter, WrapMode wrap);
// With the texture's filterMode and wrapMode.
inline glm::vec4 Sample(const Texture2D& texture, glm::vec2 uv) { return Sample(texture, uv, texture.filterMode, texture.wrapMode); }

// Four channels for each pixel of a span.
struct SpanColors {
    float r[FragmentSpan::kMaxPixels];
    float g[FragmentSpan::kMaxPixels];
    float b[FragmentSpan::kMaxPixels];
    float a[FragmentSpan::kMaxPixels];
};

// Samples `count` (at most FragmentSpan::kMaxPixels) coordinates at once, each to the same bits as
// Sample. Null coordinates are refused with a log line.
void SampleSpan(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap, SpanColors& out);

}  // namespace platform::software
