#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/shading/FlatSpan.h"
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
// The same samples as packed RGBA words (R in the low byte), each channel the byte the fragment stage
// makes of SampleSpan's: out needs room for count rounded up to a multiple of 8 (a span's rgba has).
void SampleSpanPacked(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap, uint32_t* out);

// Samples a flat span's pixels into out[0 .. span.count) as packed RGBA bytes, in integers: texel
// positions stepped in 16.16 fixed point from the span's start and folded into the texture (bounded
// once per span), bilinear weights in 256ths over the packed channels, each step rounded to nearest.
// The same texel centres and edges as Sample; the filtered bytes may differ from its rounded ones by
// one or two. Coordinates past a million texels are held there; NaN reads as 0.
void SampleFlat(const Texture2D& texture, FilterMode filter, WrapMode wrap, const FlatSpan& span, uint32_t* out);

}  // namespace platform::software
