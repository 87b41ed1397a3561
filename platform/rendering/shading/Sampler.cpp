#include "platform/rendering/shading/Sampler.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

// Floats this large are whole numbers.
constexpr float kWhole = 8388608.0f;

// The helpers run once or more per pixel: always inlined, so their results stay in registers.
#define SAMPLER_INLINE [[gnu::always_inline]] inline

// The coordinate brought into 0..1: clamped (NaN to 0) or wrapped. Integer tests on the bits keep
// the span loops free of floating-point compares, so they vectorize.
SAMPLER_INLINE float Clamped(float coordinate) { return Unit(coordinate); }
SAMPLER_INLINE float Wrapped(float coordinate) {
    const bool small = (std::bit_cast<int32_t>(coordinate) & 0x7FFFFFFF) < std::bit_cast<int32_t>(kWhole);  // not NaN either
    const float kept = (small ? coordinate : 0.0f) + 0.0f;                                                  // + 0 turns -0 into 0
    const float fraction = kept - static_cast<float>(static_cast<int>(kept));                               // in (-1, 1), never -0
    return fraction + (std::bit_cast<int32_t>(fraction) < 0 ? 1.0f : 0.0f);
}
SAMPLER_INLINE float Fold(float coordinate, WrapMode wrap) { return wrap == WrapMode::Clamp ? Clamped(coordinate) : Wrapped(coordinate); }

SAMPLER_INLINE int PointIndex(float coordinate, int size, WrapMode wrap) {
    return std::min(static_cast<int>(Fold(coordinate, wrap) * static_cast<float>(size)), size - 1);
}

// The two texels either side of a coordinate along one axis and the weight of the second.
template <WrapMode wrap>
SAMPLER_INLINE void Neighbours(float coordinate, int size, int& first, int& second, float& weight) {
    const float position = (wrap == WrapMode::Clamp ? Clamped(coordinate) : Wrapped(coordinate)) * static_cast<float>(size) - 0.5f;
    // position >= -0.5, so truncating position + 1 floors it; where that rounds up (just below 0)
    // the weight, clamped, picks the same texel.
    const int below = static_cast<int>(position + 1.0f) - 1;
    const int above = below + 1;
    weight = Unit(position - static_cast<float>(below));
    // below >= -1 and above <= size: step the one past each edge back (clamp) or around (repeat),
    // with sign masks, as SSE2 has no vector min and max of integers.
    const int belowMask = below >> 31;               // -1 when below is -1
    const int aboveMask = (size - 1 - above) >> 31;  // -1 when above is size
    if constexpr (wrap == WrapMode::Repeat) {
        first = below + (size & belowMask);
        second = above - (size & aboveMask);
    } else {
        first = below - belowMask;
        second = above + aboveMask;
    }
}

template <WrapMode wrap>
SAMPLER_INLINE void NeighbourSpan(const float* coordinates, int count, int size, int* first, int* second, float* weight) {
    for (int i = 0; i < count; ++i) Neighbours<wrap>(coordinates[i], size, first[i], second[i], weight[i]);
}

SAMPLER_INLINE uint32_t Load(const uint8_t* pixels, int width, int x, int y) {
    uint32_t texel;
    std::memcpy(&texel, pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4, 4);
    return texel;
}

// A channel of a texel's RGBA bytes loaded as one little-endian word: R at shift 0, A at 24.
SAMPLER_INLINE float Channel(uint32_t texel, int shift) { return static_cast<float>((texel >> shift) & 0xFFu); }

// 1 / 255: a product is much cheaper than a quotient and differs from byte / 255 by an ulp at most.
constexpr float kInverse255 = 1.0f / 255.0f;

// Bilinear over byte values, then to 0..1.
SAMPLER_INLINE float Filter(uint32_t bottomLeft, uint32_t bottomRight, uint32_t topLeft, uint32_t topRight, float wx, float wy, int shift) {
    const float bottom = Channel(bottomLeft, shift) + (Channel(bottomRight, shift) - Channel(bottomLeft, shift)) * wx;
    const float top = Channel(topLeft, shift) + (Channel(topRight, shift) - Channel(topLeft, shift)) * wx;
    return (bottom + (top - bottom) * wy) * kInverse255;
}

#undef SAMPLER_INLINE

}  // namespace

glm::vec4 Sample(const Texture2D& texture, glm::vec2 uv, FilterMode filter, WrapMode wrap) {
    const int width = texture.Width();
    const int height = texture.Height();
    const uint8_t* pixels = texture.Pixels().data();
    if (filter == FilterMode::Point) {
        const uint32_t texel = Load(pixels, width, PointIndex(uv.x, width, wrap), PointIndex(uv.y, height, wrap));
        return {Channel(texel, 0) * kInverse255, Channel(texel, 8) * kInverse255, Channel(texel, 16) * kInverse255,
                Channel(texel, 24) * kInverse255};
    }
    int x0, x1, y0, y1;
    float wx, wy;
    if (wrap == WrapMode::Clamp) {
        Neighbours<WrapMode::Clamp>(uv.x, width, x0, x1, wx);
        Neighbours<WrapMode::Clamp>(uv.y, height, y0, y1, wy);
    } else {
        Neighbours<WrapMode::Repeat>(uv.x, width, x0, x1, wx);
        Neighbours<WrapMode::Repeat>(uv.y, height, y0, y1, wy);
    }
    const uint32_t texels[4] = {Load(pixels, width, x0, y0), Load(pixels, width, x1, y0), Load(pixels, width, x0, y1),
                                Load(pixels, width, x1, y1)};
    glm::vec4 out;
    for (int c = 0; c < 4; ++c) out[c] = Filter(texels[0], texels[1], texels[2], texels[3], wx, wy, 8 * c);
    return out;
}

namespace {

[[gnu::always_inline]] inline void SampleSpanAt(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter,
                                                WrapMode wrap, SpanColors& out) {
    constexpr int kMax = FragmentSpan::kMaxPixels;
    const int width = texture.Width();
    const int height = texture.Height();
    const uint8_t* pixels = texture.Pixels().data();
    if ((u == nullptr || v == nullptr) && count > 0) {
        EngineLog::Error("SampleSpan: no coordinates given; nothing sampled");
        return;
    }
    count = std::clamp(count, 0, kMax);
    float* channels[4] = {out.r, out.g, out.b, out.a};
    if (filter == FilterMode::Point) {
        uint32_t texels[kMax];
        for (int i = 0; i < count; ++i) texels[i] = Load(pixels, width, PointIndex(u[i], width, wrap), PointIndex(v[i], height, wrap));
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < count; ++i) channels[c][i] = Channel(texels[i], 8 * c) * kInverse255;
        }
        return;
    }
    // In passes over arrays, so the arithmetic vectorizes around the texel loads.
    int x0[kMax], x1[kMax], y0[kMax], y1[kMax];
    float wx[kMax], wy[kMax];
    if (wrap == WrapMode::Clamp) {
        NeighbourSpan<WrapMode::Clamp>(u, count, width, x0, x1, wx);
        NeighbourSpan<WrapMode::Clamp>(v, count, height, y0, y1, wy);
    } else {
        NeighbourSpan<WrapMode::Repeat>(u, count, width, x0, x1, wx);
        NeighbourSpan<WrapMode::Repeat>(v, count, height, y0, y1, wy);
    }
    uint32_t bottomLeft[kMax], bottomRight[kMax], topLeft[kMax], topRight[kMax];
    for (int i = 0; i < count; ++i) {
        bottomLeft[i] = Load(pixels, width, x0[i], y0[i]);
        bottomRight[i] = Load(pixels, width, x1[i], y0[i]);
        topLeft[i] = Load(pixels, width, x0[i], y1[i]);
        topRight[i] = Load(pixels, width, x1[i], y1[i]);
    }
    for (int c = 0; c < 4; ++c) {
        float* channel = channels[c];
        const int shift = 8 * c;
        for (int i = 0; i < count; ++i) channel[i] = Filter(bottomLeft[i], bottomRight[i], topLeft[i], topRight[i], wx[i], wy[i], shift);
    }
}

[[gnu::target("avx2")]] void SampleSpanAvx2(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter,
                                            WrapMode wrap, SpanColors& out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, out);
}

void SampleSpanBaseline(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap,
                        SpanColors& out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, out);
}

}  // namespace

void SampleSpan(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap, SpanColors& out) {
    if (UseAvx2()) {
        SampleSpanAvx2(texture, u, v, count, filter, wrap, out);
    } else {
        SampleSpanBaseline(texture, u, v, count, filter, wrap, out);
    }
}

}  // namespace platform::software
