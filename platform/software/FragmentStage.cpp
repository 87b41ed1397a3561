#include "platform/software/FragmentStage.h"

#include <algorithm>
#include <cstring>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"

namespace platform::software {
namespace {

constexpr int kMax = FragmentSpan::kMaxPixels;
constexpr int kBlock = 8;
static_assert(kMax % kBlock == 0, "whole blocks fit a span");

// The kernels run once or more per span: always inlined into the entry built for each vector level.
#define KERNEL_INLINE [[gnu::always_inline]] inline

// Where a span's pixels lie in the target: pixel i at pixel index origin + index[i], no two the same.
// A run without gaps (the usual case) is addressed as one array, which lets the loops over
// it vectorize.
struct Pixels {
    const int* index;
    int origin;
    int count;

    // Every index checked: a span of several triangles holds pixels out of order.
    bool Contiguous() const {
        int apart = 0;
        for (int i = 0; i < count; ++i) apart |= index[i] - index[0] - i;
        return apart == 0;
    }

    template <bool contiguous>
    KERNEL_INLINE uint8_t* PixelOf(uint8_t* color, int i) const {
        return color + static_cast<size_t>(origin + (contiguous ? index[0] + i : index[i])) * 4;
    }

    // Pixels [begin, end) as packed RGBA words, and back.
    template <bool contiguous>
    KERNEL_INLINE void Read(uint8_t* color, int begin, int end, uint32_t* rgba) const {
        for (int i = begin; i < end; ++i) std::memcpy(&rgba[i], PixelOf<contiguous>(color, i), 4);
    }
    template <bool contiguous>
    KERNEL_INLINE void Store(uint8_t* color, int begin, int end, const uint32_t* rgba) const {
        for (int i = begin; i < end; ++i) std::memcpy(PixelOf<contiguous>(color, i), &rgba[i], 4);
    }
};

// The blends on packed RGBA words, two channels at a time in 16-bit fields (channels 0 and 2, then
// 1 and 3): the same integers as channel by channel, as no field ever carries into the next.
constexpr uint32_t kPairs = 0x00FF00FFu;

// Div255 on both fields of a pair, each 0 .. 255 * 255.
KERNEL_INLINE uint32_t Div255Pairs(uint32_t value) {
    value += 0x00800080u;
    return ((value + ((value >> 8) & kPairs)) >> 8) & kPairs;
}

// Both fields capped at 255 (each at most 510).
KERNEL_INLINE uint32_t CapPairs(uint32_t value) { return (value | ((value >> 8) & 0x00010001u) * 0xFFu) & kPairs; }

// Source over target by the blend's formula (see BlendMode), alpha a + dstA * (255 - a) / 255.
template <BlendMode blend>
KERNEL_INLINE uint32_t Blend(uint32_t source, uint32_t target) {
    const uint32_t a = source >> 24;
    const uint32_t keep = 255 - a;
    const uint32_t sourceRB = source & kPairs;
    const uint32_t targetRB = target & kPairs;
    const uint32_t sourceGA = (source >> 8) & kPairs;
    const uint32_t targetGA = (target >> 8) & kPairs;
    if constexpr (blend == BlendMode::Alpha) {
        // With a source alpha of 255 the formula gives a + dstA * keep / 255 in the alpha field.
        return Div255Pairs(sourceRB * a + targetRB * keep) | Div255Pairs((sourceGA | 0x00FF0000u) * a + targetGA * keep) << 8;
    } else if constexpr (blend == BlendMode::PremultipliedAlpha) {
        // The alpha field is a + dstA * keep / 255 too, never past 255.
        return CapPairs(sourceRB + Div255Pairs(targetRB * keep)) | CapPairs(sourceGA + Div255Pairs(targetGA * keep)) << 8;
    } else {
        const uint32_t green = CapPairs((targetGA & 0xFFu) + Div255Pairs((sourceGA & 0xFFu) * a));
        const uint32_t alpha = a + Div255Pairs((target >> 24) * keep);
        return CapPairs(targetRB + Div255Pairs(sourceRB * a)) | green << 8 | alpha << 24;
    }
}

// Blends pixels [begin, end) of the span into the target.
template <bool contiguous, BlendMode blend>
KERNEL_INLINE void WriteBlended(const uint32_t* source, const Pixels& pixels, uint8_t* color, int begin, int end) {
    uint32_t target[kMax];
    pixels.Read<contiguous>(color, begin, end, target);
    for (int i = begin; i < end; ++i) target[i] = Blend<blend>(source[i], target[i]);
    pixels.Store<contiguous>(color, begin, end, target);
}

// Blends the span in chunks of 8 pixels, leaving out the chunks the blend would not change (all of
// alpha 0, when `skipClear`) and copying those it would copy (all of alpha 255, when `copySolid`):
// the bytes are the same.
template <bool contiguous, BlendMode blend>
KERNEL_INLINE void WriteBlendedRuns(const uint32_t* source, const Pixels& pixels, uint8_t* color) {
    constexpr int kChunk = 8;
    constexpr bool skipClear = blend != BlendMode::PremultipliedAlpha;
    constexpr bool copySolid = blend != BlendMode::Additive;
    for (int begin = 0; begin < pixels.count; begin += kChunk) {
        const int end = std::min(begin + kChunk, pixels.count);
        uint32_t any = 0;
        uint32_t all = ~0u;
        for (int i = begin; i < end; ++i) {
            any |= source[i];
            all &= source[i];
        }
        if (skipClear && any >> 24 == 0) continue;
        if (copySolid && all >> 24 == 255) {
            pixels.Store<contiguous>(color, begin, end, source);
        } else {
            WriteBlended<contiguous, blend>(source, pixels, color, begin, end);
        }
    }
}

template <bool contiguous>
KERNEL_INLINE void WriteColors(BlendMode blend, const uint32_t* source, const Pixels& pixels, uint8_t* color) {
    switch (blend) {
        case BlendMode::Opaque:
            pixels.Store<contiguous>(color, 0, pixels.count, source);
            break;
        case BlendMode::Alpha:
            WriteBlendedRuns<contiguous, BlendMode::Alpha>(source, pixels, color);
            break;
        case BlendMode::Additive:
            WriteBlendedRuns<contiguous, BlendMode::Additive>(source, pixels, color);
            break;
        case BlendMode::PremultipliedAlpha:
            WriteBlendedRuns<contiguous, BlendMode::PremultipliedAlpha>(source, pixels, color);
            break;
    }
}

// The span's packed source colours blended into the target.
KERNEL_INLINE void WriteBytes(const FragmentStage& stage, const Pixels& pixels, const uint32_t* source) {
    if (pixels.Contiguous()) {
        WriteColors<true>(stage.blend, source, pixels, stage.color);
    } else {
        WriteColors<false>(stage.blend, source, pixels, stage.color);
    }
}

KERNEL_INLINE void WriteDepth(const FragmentStage& stage, const Pixels& pixels, const float* depth) {
    float* at = stage.depth + pixels.origin;
    for (int i = 0; i < pixels.count; ++i) at[pixels.index[i]] = depth[i];
}

KERNEL_INLINE void WriteSpan(const FragmentStage& stage, const FragmentSpan& span) {
    if (span.count <= 0) return;
    uint32_t converted[kMax];
    const uint32_t* source = span.rgba;
    if (!span.packed) {
        // In whole blocks of eight, so a short run takes one vector step: the rows fill the colours of
        // whole blocks, and the bytes past count are not written.
        for (int first = 0; first < span.count; first += kBlock) {
            for (int i = first; i < first + kBlock; ++i) {
                converted[i] = static_cast<uint32_t>(ByteValue(span.r[i])) | static_cast<uint32_t>(ByteValue(span.g[i])) << 8 |
                               static_cast<uint32_t>(ByteValue(span.b[i])) << 16 | static_cast<uint32_t>(ByteValue(span.a[i])) << 24;
            }
        }
        source = converted;
    }
    // In whole blocks too, unsigned: the lanes past count may hold anything.
    int index[kMax];
    const auto width = static_cast<unsigned>(stage.width);
    for (int first = 0; first < span.count; first += kBlock) {
        for (int i = first; i < first + kBlock; ++i)
            index[i] = static_cast<int>(static_cast<unsigned>(span.y[i]) * width + static_cast<unsigned>(span.x[i]));
    }
    const Pixels pixels{index, 0, span.count};
    WriteBytes(stage, pixels, source);
    if (stage.depthWrite) WriteDepth(stage, pixels, span.depth);
}

KERNEL_INLINE void DrawFlatSpan(const FragmentStage& stage, FlatSpan& span, float depth, float depthStep) {
    const int length = span.count;
    float depths[kMax];
    int kept = 0;
    if (stage.depthTest == DepthTest::Always) {
        for (int i = 0; i < length; ++i) span.offset[i] = i;
        kept = length;
        if (stage.depthWrite) {
            for (int i = 0; i < length; ++i) depths[i] = Unit(depth + static_cast<float>(i) * depthStep);
        }
    } else {
        const float* stored = stage.depth + static_cast<size_t>(span.y) * static_cast<size_t>(stage.width) + static_cast<size_t>(span.x);
        for (int i = 0; i < length; ++i) {
            const float fragmentDepth = Unit(depth + static_cast<float>(i) * depthStep);
            span.offset[kept] = i;
            depths[kept] = fragmentDepth;
            kept += stage.PassesDepth(fragmentDepth, stored[i]) ? 1 : 0;
        }
    }
    span.count = kept;
    if (kept == 0) return;
    stage.flatShader(span, stage.uniforms);
    const Pixels pixels{span.offset, span.y * stage.width + span.x, kept};
    WriteBytes(stage, pixels, span.rgba);
    if (stage.depthWrite) WriteDepth(stage, pixels, depths);
}

#undef KERNEL_INLINE

}  // namespace

void FragmentStage::Shade(FragmentSpan& span) const {
    if (spanShader != nullptr) {
        spanShader(span, uniforms);
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        const FragmentInput input{{span.u[i], span.v[i]},
                                  {span.r[i], span.g[i], span.b[i], span.a[i]},
                                  {static_cast<float>(span.x[i]) + 0.5f, static_cast<float>(span.y[i]) + 0.5f},
                                  span.depth[i]};
        const glm::vec4 out = fragment(input, uniforms);
        span.r[i] = out.r;
        span.g[i] = out.g;
        span.b[i] = out.b;
        span.a[i] = out.a;
    }
}

namespace {

[[gnu::target("avx2")]] void WriteSpanAvx2(const FragmentStage& stage, const FragmentSpan& span) { WriteSpan(stage, span); }

void WriteSpanBaseline(const FragmentStage& stage, const FragmentSpan& span) { WriteSpan(stage, span); }

[[gnu::target("avx2")]] void DrawFlatAvx2(const FragmentStage& stage, FlatSpan& span, float depth, float depthStep) {
    DrawFlatSpan(stage, span, depth, depthStep);
}

void DrawFlatBaseline(const FragmentStage& stage, FlatSpan& span, float depth, float depthStep) {
    DrawFlatSpan(stage, span, depth, depthStep);
}

}  // namespace

void FragmentStage::Write(const FragmentSpan& span) const {
    if (UseAvx2()) {
        WriteSpanAvx2(*this, span);
    } else {
        WriteSpanBaseline(*this, span);
    }
}

void FragmentStage::DrawFlat(FlatSpan& span, float depth, float depthStep) const {
    if (UseAvx2()) {
        DrawFlatAvx2(*this, span, depth, depthStep);
    } else {
        DrawFlatBaseline(*this, span, depth, depthStep);
    }
}

}  // namespace platform::software
