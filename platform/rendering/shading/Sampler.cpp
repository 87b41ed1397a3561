#include "platform/rendering/shading/Sampler.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <immintrin.h>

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

// Lanes a span is sampled in at a time.
constexpr int kBlock = 8;
static_assert(FragmentSpan::kMaxPixels % kBlock == 0, "whole blocks fit a span");

template <WrapMode wrap>
SAMPLER_INLINE void NeighbourSpan(const float* coordinates, int count, int size, int* first, int* second, float* weight) {
    for (int i = 0; i < count; ++i) Neighbours<wrap>(coordinates[i], size, first[i], second[i], weight[i]);
}

// The texel each of a block's coordinates falls in, as an index into the texture's pixels.
template <WrapMode wrap>
SAMPLER_INLINE void PointIndexSpan(const float* u, const float* v, int width, int height, int* index) {
    for (int i = 0; i < kBlock; ++i) index[i] = PointIndex(v[i], height, wrap) * width + PointIndex(u[i], width, wrap);
}

SAMPLER_INLINE uint32_t Load(const uint8_t* pixels, size_t index) {
    uint32_t texel;
    std::memcpy(&texel, pixels + index * 4, 4);
    return texel;
}
SAMPLER_INLINE uint32_t Load(const uint8_t* pixels, int width, int x, int y) {
    return Load(pixels, static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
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

// Where SampleSpan leaves a block's colours (channel[c][i] for lane i): four channel arrays, or
// packed bytes (each channel its byte value, as the fragment stage makes of a channel).
struct ChannelsOut {
    SpanColors& colors;
    [[gnu::always_inline]] void Store(int first, const float (&channel)[4][kBlock]) const {
        float* channels[4] = {colors.r, colors.g, colors.b, colors.a};
        for (int c = 0; c < 4; ++c) std::copy_n(channel[c], kBlock, channels[c] + first);
    }
};
struct PackedOut {
    uint32_t* rgba;
    [[gnu::always_inline]] void Store(int first, const float (&channel)[4][kBlock]) const {
        for (int i = 0; i < kBlock; ++i) {
            rgba[first + i] = static_cast<uint32_t>(ByteValue(channel[0][i])) | static_cast<uint32_t>(ByteValue(channel[1][i])) << 8 |
                              static_cast<uint32_t>(ByteValue(channel[2][i])) << 16 | static_cast<uint32_t>(ByteValue(channel[3][i])) << 24;
        }
    }
};

// A block of kBlock lanes at a time, start to finish, so that a run of a few pixels is one vector
// step: the block's coordinates read in place, or for the last part of a span copied and padded with
// zeros (which fold to a texel inside the texture); lanes past count are stored into the output's
// room past count.
template <class Out>
[[gnu::always_inline]] inline void SampleSpanAt(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter,
                                                WrapMode wrap, const Out& out) {
    const int width = texture.Width();
    const int height = texture.Height();
    const uint8_t* pixels = texture.Pixels().data();
    if ((u == nullptr || v == nullptr) && count > 0) {
        EngineLog::Error("SampleSpan: no coordinates given; nothing sampled");
        return;
    }
    count = std::clamp(count, 0, FragmentSpan::kMaxPixels);
    for (int first = 0; first < count; first += kBlock) {
        const int lanes = std::min(kBlock, count - first);
        float padded[2][kBlock] = {};
        const float* bu = u + first;
        const float* bv = v + first;
        if (lanes < kBlock) {
            std::copy_n(bu, lanes, padded[0]);
            std::copy_n(bv, lanes, padded[1]);
            bu = padded[0];
            bv = padded[1];
        }
        // In passes over the block's lanes, so the arithmetic vectorizes around the texel loads.
        float channel[4][kBlock];
        if (filter == FilterMode::Point) {
            // The texel indices in one pass that vectorizes, then the loads.
            int index[kBlock];
            if (wrap == WrapMode::Clamp) {
                PointIndexSpan<WrapMode::Clamp>(bu, bv, width, height, index);
            } else {
                PointIndexSpan<WrapMode::Repeat>(bu, bv, width, height, index);
            }
            uint32_t texels[kBlock];
            for (int i = 0; i < kBlock; ++i) texels[i] = Load(pixels, static_cast<size_t>(index[i]));
            for (int c = 0; c < 4; ++c) {
                for (int i = 0; i < kBlock; ++i) channel[c][i] = Channel(texels[i], 8 * c) * kInverse255;
            }
            out.Store(first, channel);
            continue;
        }
        int x0[kBlock], x1[kBlock], y0[kBlock], y1[kBlock];
        float wx[kBlock], wy[kBlock];
        if (wrap == WrapMode::Clamp) {
            NeighbourSpan<WrapMode::Clamp>(bu, kBlock, width, x0, x1, wx);
            NeighbourSpan<WrapMode::Clamp>(bv, kBlock, height, y0, y1, wy);
        } else {
            NeighbourSpan<WrapMode::Repeat>(bu, kBlock, width, x0, x1, wx);
            NeighbourSpan<WrapMode::Repeat>(bv, kBlock, height, y0, y1, wy);
        }
        uint32_t bottomLeft[kBlock], bottomRight[kBlock], topLeft[kBlock], topRight[kBlock];
        for (int i = 0; i < kBlock; ++i) {
            bottomLeft[i] = Load(pixels, width, x0[i], y0[i]);
            bottomRight[i] = Load(pixels, width, x1[i], y0[i]);
            topLeft[i] = Load(pixels, width, x0[i], y1[i]);
            topRight[i] = Load(pixels, width, x1[i], y1[i]);
        }
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < kBlock; ++i)
                channel[c][i] = Filter(bottomLeft[i], bottomRight[i], topLeft[i], topRight[i], wx[i], wy[i], 8 * c);
        }
        out.Store(first, channel);
    }
}

[[gnu::target("avx2")]] void SampleSpanAvx2(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter,
                                            WrapMode wrap, SpanColors& out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, ChannelsOut{out});
}

void SampleSpanBaseline(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap,
                        SpanColors& out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, ChannelsOut{out});
}

[[gnu::target("avx2")]] void SamplePackedAvx2(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter,
                                              WrapMode wrap, uint32_t* out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, PackedOut{out});
}

void SamplePackedBaseline(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap,
                          uint32_t* out) {
    SampleSpanAt(texture, u, v, count, filter, wrap, PackedOut{out});
}

}  // namespace

void SampleSpanPacked(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap,
                      uint32_t* out) {
    if (UseAvx2()) {
        SamplePackedAvx2(texture, u, v, count, filter, wrap, out);
    } else {
        SamplePackedBaseline(texture, u, v, count, filter, wrap, out);
    }
}

void SampleSpan(const Texture2D& texture, const float* u, const float* v, int count, FilterMode filter, WrapMode wrap, SpanColors& out) {
    if (UseAvx2()) {
        SampleSpanAvx2(texture, u, v, count, filter, wrap, out);
    } else {
        SampleSpanBaseline(texture, u, v, count, filter, wrap, out);
    }
}

namespace {

// Texel positions along one axis of a flat span in 16.16 fixed point: pixel i's is start + offset[i] * step.
constexpr int kFractionBits = 16;
constexpr int64_t kTexel = int64_t{1} << kFractionBits;
// Starts and steps are held within a million texels either way, so every position fits 64 bits.
constexpr double kBound = static_cast<double>(kTexel << 20);

double Bounded(double position) {
    if (!(position == position)) return 0.0;  // NaN
    return std::clamp(position, -kBound, kBound);
}

int64_t Floor(double position) {
    const auto truncated = static_cast<int64_t>(position);
    return truncated - (static_cast<double>(truncated) > position ? 1 : 0);
}

// How the positions of a span are folded into the texture.
enum class Folding {
    Inside,        // clamped, but the whole span lies between the bounds
    Clamp,         // clamped pixel by pixel
    RepeatMask,    // wrapped, the texture side a power of two
    RepeatModulo,  // wrapped, any other side
    Wide,          // positions that overflow 32 bits, folded in 64 (clamped or wrapped)
};

struct Axis {
    int size = 1;
    WrapMode wrap = WrapMode::Clamp;
    int64_t start = 0;
    int64_t step = 0;
    // Clamped positions stay in [low, high]; wrapped ones in [0, period).
    int64_t low = 0;
    int64_t high = 0;
    int64_t period = 0;
    Folding folding = Folding::Clamp;

    // Bilinear positions are measured from texel 0's centre and clamped between the first and last
    // centres; point positions from the texture's edge.
    static Axis Of(float coordinate, float step, int size, bool bilinear, WrapMode wrap, int lastOffset) {
        Axis axis;
        axis.size = size;
        axis.wrap = wrap;
        const double scale = static_cast<double>(size) * static_cast<double>(kTexel);
        axis.start = Floor(Bounded(static_cast<double>(coordinate) * scale - (bilinear ? static_cast<double>(kTexel / 2) : 0.0)));
        axis.step = Floor(Bounded(static_cast<double>(step) * scale) + 0.5);
        axis.period = size * kTexel;
        axis.high = bilinear ? (size - 1) * kTexel : axis.period - 1;
        if (wrap == WrapMode::Repeat) {
            axis.start = (axis.start % axis.period + axis.period) % axis.period;
            axis.step %= axis.period;
        }
        const int64_t end = axis.start + axis.step * lastOffset;
        const int64_t reach = std::max(std::abs(axis.start), std::abs(end));
        if (reach >= (int64_t{1} << 30)) {  // offset * step must fit 32 bits too
            axis.folding = Folding::Wide;
        } else if (wrap == WrapMode::Repeat) {
            axis.folding = std::has_single_bit(static_cast<unsigned>(size)) ? Folding::RepeatMask : Folding::RepeatModulo;
        } else {
            const bool inside = std::min(axis.start, end) >= axis.low && std::max(axis.start, end) <= axis.high;
            axis.folding = inside ? Folding::Inside : Folding::Clamp;
        }
        return axis;
    }

    template <class Int>
    Int Folded(Int position) const {
        if (wrap == WrapMode::Clamp) return std::clamp(position, static_cast<Int>(low), static_cast<Int>(high));
        const Int remainder = position % static_cast<Int>(period);
        return remainder < 0 ? remainder + static_cast<Int>(period) : remainder;
    }

    // The next texel from `texel` along the axis: the edge one stays (clamp) or wraps to 0.
    int Next(int texel) const {
        const int next = texel + 1;
        return next == size ? (wrap == WrapMode::Clamp ? texel : 0) : next;
    }
};

template <Folding folding>
[[gnu::always_inline]] inline void FoldedPositions(const Axis& axis, const int* offset, int count, int32_t* out) {
    if constexpr (folding == Folding::Wide) {
        for (int i = 0; i < count; ++i) out[i] = static_cast<int32_t>(axis.Folded<int64_t>(axis.start + offset[i] * axis.step));
    } else {
        const auto start = static_cast<int32_t>(axis.start);
        const auto step = static_cast<int32_t>(axis.step);
        for (int i = 0; i < count; ++i) {
            const int32_t position = start + offset[i] * step;
            if constexpr (folding == Folding::Inside) out[i] = position;
            if constexpr (folding == Folding::Clamp)
                out[i] = std::clamp(position, static_cast<int32_t>(axis.low), static_cast<int32_t>(axis.high));
            if constexpr (folding == Folding::RepeatMask) out[i] = position & static_cast<int32_t>(axis.period - 1);
            if constexpr (folding == Folding::RepeatModulo) out[i] = axis.Folded<int32_t>(position);
        }
    }
}

[[gnu::always_inline]] inline void Positions(const Axis& axis, const int* offset, int count, int32_t* out) {
    switch (axis.folding) {
        case Folding::Inside:
            return FoldedPositions<Folding::Inside>(axis, offset, count, out);
        case Folding::Clamp:
            return FoldedPositions<Folding::Clamp>(axis, offset, count, out);
        case Folding::RepeatMask:
            return FoldedPositions<Folding::RepeatMask>(axis, offset, count, out);
        case Folding::RepeatModulo:
            return FoldedPositions<Folding::RepeatModulo>(axis, offset, count, out);
        case Folding::Wide:
            return FoldedPositions<Folding::Wide>(axis, offset, count, out);
    }
}

constexpr uint32_t kPairs = 0x00FF00FFu;
constexpr uint32_t kHalfPairs = 0x00800080u;

// a + (b - a) * w / 256 (w in 0 .. 256), rounded, on both channels of the pairs (channels 0 and 2, in
// 16-bit fields); the sums stay below 65536, so the fields never carry into each other.
[[gnu::always_inline]] inline uint32_t LerpPairs(uint32_t a, uint32_t b, uint32_t weight) {
    return ((a * (256 - weight) + b * weight + kHalfPairs) >> 8) & kPairs;
}

// The same on all four channels of two texels; weight 0 gives a exactly.
[[gnu::always_inline]] inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight) {
    return LerpPairs(a & kPairs, b & kPairs, weight) | LerpPairs((a >> 8) & kPairs, (b >> 8) & kPairs, weight) << 8;
}

// The texel at a folded bilinear position and the weight of the next one.
[[gnu::always_inline]] inline int TexelOf(int32_t position) { return position >> kFractionBits; }
// The fraction rounded to 0 .. 256: a position a hair short of a texel's centre reads that texel alone.
[[gnu::always_inline]] inline uint32_t WeightOf(int32_t position) { return ((static_cast<uint32_t>(position) & 0xFFFFu) + 128) >> 8; }

// Where the pixels of a span read: folded positions, the texel columns either side and the indices of
// the texel rows below and above (row * width).
struct TexelQuads {
    const int32_t* x;
    const int32_t* y;
    const int* left;
    const int* right;
    const int* below;
    const int* above;

    // Up first, then across: an upright span can take the first step once per texel column.
    [[gnu::always_inline]] uint32_t Filtered(const uint8_t* pixels, int i) const {
        const uint32_t wy = WeightOf(y[i]);
        const uint32_t first =
            Lerp(Load(pixels, static_cast<size_t>(below[i] + left[i])), Load(pixels, static_cast<size_t>(above[i] + left[i])), wy);
        const uint32_t second =
            Lerp(Load(pixels, static_cast<size_t>(below[i] + right[i])), Load(pixels, static_cast<size_t>(above[i] + right[i])), wy);
        return Lerp(first, second, WeightOf(x[i]));
    }
};

// Texel columns an upright span filters up at most.
constexpr int kMaxColumns = 4 * FlatSpan::kMaxPixels;

// The same for an upright span whose columns do not wrap: `columns` holds the texel columns
// [firstColumn, ...) of its two rows already filtered up.
struct ColumnPairs {
    const int32_t* x;
    const int* left;
    const int* right;
    const uint32_t* columns;
    int firstColumn;

    [[gnu::always_inline]] uint32_t Filtered(int i) const {
        return Lerp(columns[left[i] - firstColumn], columns[right[i] - firstColumn], WeightOf(x[i]));
    }
};

[[gnu::target("avx2")]] inline __m256i LerpFieldsAvx2(__m256i first, __m256i second, __m256i keeps, __m256i weights) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(first, keeps), _mm256_mullo_epi16(second, weights));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(0x80)), 8);
}

// Lerp on eight texels at once, the same integers.
[[gnu::target("avx2")]] inline __m256i LerpAvx2(__m256i a, __m256i b, __m256i weight) {
    const __m256i pairs = _mm256_set1_epi32(static_cast<int>(kPairs));
    const __m256i weights = _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16));
    const __m256i keeps = _mm256_sub_epi16(_mm256_set1_epi16(256), weights);
    const __m256i rb = LerpFieldsAvx2(_mm256_and_si256(a, pairs), _mm256_and_si256(b, pairs), keeps, weights);
    const __m256i ga = LerpFieldsAvx2(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8), keeps, weights);
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

// WeightOf on eight positions.
[[gnu::target("avx2")]] inline __m256i WeightsAvx2(__m256i positions) {
    const __m256i fraction = _mm256_and_si256(positions, _mm256_set1_epi32(0xFFFF));
    return _mm256_srli_epi32(_mm256_add_epi32(fraction, _mm256_set1_epi32(128)), 8);
}

[[gnu::target("avx2")]] inline __m256i LoadAvx2(const int* from) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)); }

// Eight pixels at a time with gathered texels, the rest one by one.
[[gnu::target("avx2")]] void FilterTexelsAvx2(const uint8_t* pixels, const TexelQuads& quads, int count, uint32_t* out) {
    const auto* base = reinterpret_cast<const int*>(pixels);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i left = LoadAvx2(quads.left + i);
        const __m256i right = LoadAvx2(quads.right + i);
        const __m256i below = LoadAvx2(quads.below + i);
        const __m256i above = LoadAvx2(quads.above + i);
        const __m256i wx = WeightsAvx2(LoadAvx2(quads.x + i));
        const __m256i wy = WeightsAvx2(LoadAvx2(quads.y + i));
        const __m256i first = LerpAvx2(_mm256_i32gather_epi32(base, _mm256_add_epi32(below, left), 4),
                                       _mm256_i32gather_epi32(base, _mm256_add_epi32(above, left), 4), wy);
        const __m256i second = LerpAvx2(_mm256_i32gather_epi32(base, _mm256_add_epi32(below, right), 4),
                                        _mm256_i32gather_epi32(base, _mm256_add_epi32(above, right), 4), wy);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), LerpAvx2(first, second, wx));
    }
    for (; i < count; ++i) out[i] = quads.Filtered(pixels, i);
}

[[gnu::target("avx2")]] void FilterColumnsAvx2(const ColumnPairs& pairs, int count, uint32_t* out) {
    const auto* base = reinterpret_cast<const int*>(pairs.columns);
    const __m256i first = _mm256_set1_epi32(pairs.firstColumn);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i left = _mm256_sub_epi32(LoadAvx2(pairs.left + i), first);
        const __m256i right = _mm256_sub_epi32(LoadAvx2(pairs.right + i), first);
        const __m256i wx = WeightsAvx2(LoadAvx2(pairs.x + i));
        const __m256i filtered = LerpAvx2(_mm256_i32gather_epi32(base, left, 4), _mm256_i32gather_epi32(base, right, 4), wx);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), filtered);
    }
    for (; i < count; ++i) out[i] = pairs.Filtered(i);
}

// An axis of a span stepped on eight lanes at a time: the positions folded as Positions folds them
// (clamped, or wrapped on a power-of-two side) and the texel either side of each.
struct LaneAxis {
    __m256i start, step, high, last;
    bool repeat;

    // The foldings it can take.
    static bool Takes(const Axis& axis) {
        return axis.folding == Folding::Inside || axis.folding == Folding::Clamp || axis.folding == Folding::RepeatMask;
    }

    [[gnu::target("avx2")]] explicit LaneAxis(const Axis& axis)
        : start(_mm256_set1_epi32(static_cast<int32_t>(axis.start))),
          step(_mm256_set1_epi32(static_cast<int32_t>(axis.step))),
          high(_mm256_set1_epi32(static_cast<int32_t>(axis.folding == Folding::RepeatMask ? axis.period - 1 : axis.high))),
          last(_mm256_set1_epi32(axis.size - 1)),
          repeat(axis.folding == Folding::RepeatMask) {}

    [[gnu::target("avx2")]] void Fold(__m256i offsets, __m256i& position, __m256i& texel, __m256i& next) const {
        position = _mm256_add_epi32(start, _mm256_mullo_epi32(offsets, step));
        // Clamped positions of a span inside the bounds stay as they are.
        position = repeat ? _mm256_and_si256(position, high) : _mm256_min_epi32(_mm256_max_epi32(position, _mm256_setzero_si256()), high);
        texel = _mm256_srai_epi32(position, kFractionBits);
        const __m256i after = _mm256_add_epi32(texel, _mm256_set1_epi32(1));
        next = repeat ? _mm256_and_si256(after, last) : _mm256_min_epi32(after, last);
    }
};

// Word `which` of the eight pairs in `low` (pairs 0 .. 3) and `high` (4 .. 7), in order: the shuffle
// leaves them in lanes 0 1 4 5 | 2 3 6 7.
template <int which>
[[gnu::target("avx2")]] inline __m256i WordsOfPairsAvx2(__m256i low, __m256i high) {
    const __m256 words =
        _mm256_shuffle_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _MM_SHUFFLE(2 + which, which, 2 + which, which));
    return _mm256_permute4x64_epi64(_mm256_castps_si256(words), _MM_SHUFFLE(3, 1, 2, 0));
}

// The texels at eight indices (row * width + column), loaded one by one: faster than gathered.
[[gnu::target("avx2")]] inline __m256i TexelsAvx2(const uint8_t* pixels, __m256i indices) {
    alignas(32) int index[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), indices);
    const auto texel = [&](int i) { return static_cast<int>(Load(pixels, static_cast<size_t>(index[i]))); };
    return _mm256_setr_epi32(texel(0), texel(1), texel(2), texel(3), texel(4), texel(5), texel(6), texel(7));
}

// The pairs of texels (column, column + 1) of eight clamped positions as their first and second
// texels, each pair loaded at once. A column on the last one (the clamped edge) reads the pair before
// it: its first texel is that pair's second; its second, whose weight is 0 there, is any.
[[gnu::target("avx2")]] inline void PairsAvx2(const uint8_t* pixels, __m256i row, __m256i column, __m256i firstOfLastPair, __m256i& first,
                                              __m256i& second) {
    const __m256i start = _mm256_min_epi32(column, firstOfLastPair);
    alignas(32) int index[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), _mm256_add_epi32(row, start));
    const auto pair = [&](int i) {
        long long texels;
        std::memcpy(&texels, pixels + static_cast<size_t>(index[i]) * 4, 8);
        return texels;
    };
    const __m256i low = _mm256_setr_epi64x(pair(0), pair(1), pair(2), pair(3));
    const __m256i high = _mm256_setr_epi64x(pair(4), pair(5), pair(6), pair(7));
    const __m256i firsts = WordsOfPairsAvx2<0>(low, high);
    second = WordsOfPairsAvx2<1>(low, high);
    first = _mm256_blendv_epi8(firsts, second, _mm256_cmpgt_epi32(column, start));
}

// A bilinear span over axes LaneAxis takes, eight pixels at a time from the offsets to the filtered
// bytes in registers; the lanes past count repeat the last pixel and are not stored. Clamped columns
// of a texture two texels wide or more read their texels in adjacent pairs.
[[gnu::target("avx2")]] void FilterLanesAvx2(const uint8_t* pixels, int width, const Axis& across, const Axis& up, const FlatSpan& span,
                                             int count, uint32_t* out) {
    const LaneAxis u(across);
    const LaneAxis v(up);
    const bool pairs = !u.repeat && width >= 2;
    const __m256i firstOfLastPair = _mm256_set1_epi32(width - 2);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i last = _mm256_set1_epi32(span.offset[count - 1]);
    const __m256i rowLength = _mm256_set1_epi32(width);
    for (int i = 0; i < count; i += 8) {
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        const __m256i offsets = _mm256_blendv_epi8(last, LoadAvx2(span.offset + i), inside);
        __m256i x, left, right, y, bottom, top;
        u.Fold(offsets, x, left, right);
        v.Fold(offsets, y, bottom, top);
        const __m256i below = _mm256_mullo_epi32(bottom, rowLength);
        const __m256i above = _mm256_mullo_epi32(top, rowLength);
        __m256i belowLeft, belowRight, aboveLeft, aboveRight;
        if (pairs) {
            PairsAvx2(pixels, below, left, firstOfLastPair, belowLeft, belowRight);
            PairsAvx2(pixels, above, left, firstOfLastPair, aboveLeft, aboveRight);
        } else {
            belowLeft = TexelsAvx2(pixels, _mm256_add_epi32(below, left));
            belowRight = TexelsAvx2(pixels, _mm256_add_epi32(below, right));
            aboveLeft = TexelsAvx2(pixels, _mm256_add_epi32(above, left));
            aboveRight = TexelsAvx2(pixels, _mm256_add_epi32(above, right));
        }
        const __m256i wy = WeightsAvx2(y);
        const __m256i filtered = LerpAvx2(LerpAvx2(belowLeft, aboveLeft, wy), LerpAvx2(belowRight, aboveRight, wy), WeightsAvx2(x));
        if (count - i >= 8) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), filtered);
        } else {
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), inside, filtered);
        }
    }
}

template <bool avx2>
[[gnu::always_inline]] inline void SampleFlatAt(const Texture2D& texture, FilterMode filter, WrapMode wrap, const FlatSpan& span,
                                                uint32_t* out) {
    constexpr int kMax = FlatSpan::kMaxPixels;
    const int count = std::clamp(span.count, 0, kMax);
    if (count == 0) return;
    const int width = texture.Width();
    const uint8_t* pixels = texture.Pixels().data();
    const bool bilinear = filter != FilterMode::Point;
    const int last = span.offset[count - 1];
    const Axis across = Axis::Of(span.uv.x, span.uvStep.x, width, bilinear, wrap, last);
    const Axis up = Axis::Of(span.uv.y, span.uvStep.y, texture.Height(), bilinear, wrap, last);
    const bool upright = up.step == 0 && wrap == WrapMode::Clamp;
    if constexpr (avx2) {
        if (bilinear && !upright && LaneAxis::Takes(across) && LaneAxis::Takes(up)) {
            FilterLanesAvx2(pixels, width, across, up, span, count, out);
            return;
        }
    }
    int32_t x[kMax];
    Positions(across, span.offset, count, x);
    if (!bilinear) {
        int32_t y[kMax];
        Positions(up, span.offset, count, y);
        for (int i = 0; i < count; ++i) out[i] = Load(pixels, width, TexelOf(x[i]), TexelOf(y[i]));
        return;
    }
    // In passes over arrays, so the arithmetic vectorizes around the texel loads.
    int x0[kMax], x1[kMax];
    for (int i = 0; i < count; ++i) {
        x0[i] = TexelOf(x[i]);
        x1[i] = across.Next(x0[i]);
    }
    if (upright) {
        // A row across the texture (an upright sprite or image) over the columns between its ends:
        // each column filtered up once.
        const int32_t row = static_cast<int32_t>(up.Folded<int64_t>(up.start));
        const size_t belowRow = static_cast<size_t>(TexelOf(row)) * static_cast<size_t>(width);
        const size_t aboveRow = static_cast<size_t>(up.Next(TexelOf(row))) * static_cast<size_t>(width);
        const int firstColumn = std::min(x0[0], x0[count - 1]);
        const int lastColumn = std::max(x1[0], x1[count - 1]);
        if (lastColumn - firstColumn < kMaxColumns) {
            uint32_t columns[kMaxColumns];
            const uint32_t weight = WeightOf(row);
            for (int c = 0; c <= lastColumn - firstColumn; ++c) {
                const size_t column = static_cast<size_t>(firstColumn + c);
                columns[c] = Lerp(Load(pixels, belowRow + column), Load(pixels, aboveRow + column), weight);
            }
            const ColumnPairs pairs{x, x0, x1, columns, firstColumn};
            if constexpr (avx2) {
                FilterColumnsAvx2(pairs, count, out);
            } else {
                for (int i = 0; i < count; ++i) out[i] = pairs.Filtered(i);
            }
            return;
        }
    }
    // The texels' indices: row * width + column.
    int32_t y[kMax];
    int below[kMax], above[kMax];
    if (up.step == 0) {
        // Every pixel reads the same two rows.
        y[0] = static_cast<int32_t>(up.Folded<int64_t>(up.start));
        std::fill_n(y + 1, count - 1, y[0]);
        std::fill_n(below, count, TexelOf(y[0]) * width);
        std::fill_n(above, count, up.Next(TexelOf(y[0])) * width);
    } else {
        Positions(up, span.offset, count, y);
        for (int i = 0; i < count; ++i) {
            below[i] = TexelOf(y[i]) * width;
            above[i] = up.Next(TexelOf(y[i])) * width;
        }
    }
    const TexelQuads quads{x, y, x0, x1, below, above};
    if constexpr (avx2) {
        FilterTexelsAvx2(pixels, quads, count, out);
    } else {
        for (int i = 0; i < count; ++i) out[i] = quads.Filtered(pixels, i);
    }
}

[[gnu::target("avx2")]] void SampleFlatAvx2(const Texture2D& texture, FilterMode filter, WrapMode wrap, const FlatSpan& span,
                                            uint32_t* out) {
    SampleFlatAt<true>(texture, filter, wrap, span, out);
}

void SampleFlatBaseline(const Texture2D& texture, FilterMode filter, WrapMode wrap, const FlatSpan& span, uint32_t* out) {
    SampleFlatAt<false>(texture, filter, wrap, span, out);
}

}  // namespace

void SampleFlat(const Texture2D& texture, FilterMode filter, WrapMode wrap, const FlatSpan& span, uint32_t* out) {
    if (UseAvx2()) {
        SampleFlatAvx2(texture, filter, wrap, span, out);
    } else {
        SampleFlatBaseline(texture, filter, wrap, span, out);
    }
}

}  // namespace platform::software
