#include "platform/software/ScreenTriangle.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include <immintrin.h>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "platform/software/TriangleClipper.h"

namespace platform::software {
namespace {

constexpr int64_t kOne = int64_t{1} << ScreenTriangle::kSubPixelBits;
constexpr int64_t kHalf = kOne / 2;
// No vertex lies this far from the target (in pixels), so snapped coordinates fit 32 bits and edge
// products stay far inside int64.
constexpr double kLimit = 1 << 20;
// The most pixels a row steps from its first within a tile, and the relative rounding (2^-18, 64 times
// float's) allowed for per unit of magnitude in a computed depth.
constexpr float kTileReach = FragmentSpan::kMaxPixels;
constexpr float kDepthRounding = 1.0f / (1 << 18);

// To the nearest 1/256 pixel, halves away from zero.
inline int32_t Snap(double pixels) {
    const double scaled = pixels * static_cast<double>(kOne);
    return static_cast<int32_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
}

// Four lanes at once, for the vertex placement and the set-up.
using Float4 = float __attribute__((vector_size(16)));
using Double4 = double __attribute__((vector_size(32)));
using Long4 = int64_t __attribute__((vector_size(32)));
using Int4 = int32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// No infinite or NaN value among the vertex's floats, tested on their bits four at a time: words 0-3,
// 4-7, 8-11 and 10-13.
[[gnu::always_inline]] inline bool FiniteVertex(const RasterVertex& vertex) {
    static_assert(sizeof(RasterVertex) == 14 * sizeof(float), "a vertex is its floats");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&vertex);
    const Int4 exponent = {0x7F800000, 0x7F800000, 0x7F800000, 0x7F800000};
    Int4 infinite = {};
    for (const size_t offset : {0, 16, 32, 40}) {
        Int4 words;
        std::memcpy(&words, bytes + offset, sizeof(words));
        infinite |= (words & exponent) == exponent;
    }
    uint64_t halves[2];
    std::memcpy(halves, &infinite, sizeof(halves));
    return (halves[0] | halves[1]) == 0;
}

// ScreenVertex::Place for each vertex, four at a time, with the finiteness and the planes of all: the
// same operations as Place, lane by lane.
[[gnu::always_inline]] inline void PlaceGroups(const RasterVertex* vertices, size_t count, const PixelRect& viewport, glm::vec2 guard,
                                               ScreenVertex* out) {
    const double left = viewport.x0;
    const double bottom = viewport.y0;
    const double width = viewport.x1 - viewport.x0;
    const double height = viewport.y1 - viewport.y0;
    for (size_t first = 0; first < count; first += kLanes) {
        const int n = static_cast<int>(std::min<size_t>(kLanes, count - first));
        const RasterVertex* group = vertices + first;
        Float4 x = {}, y = {}, z = {}, w = {1.0f, 1.0f, 1.0f, 1.0f};
        Int4 finite = {};
        for (int k = 0; k < n; ++k) {
            const glm::vec4& clip = group[k].clip;
            x[k] = clip.x;
            y[k] = clip.y;
            z[k] = clip.z;
            w[k] = clip.w;
            finite[k] = FiniteVertex(group[k]) ? -1 : 0;
        }
        // The planes each lies beyond (OutsidePlanes, four at once); none for a vertex not finite.
        Int4 outside = {};
        for (int plane = 0; plane < clipping::kPlanes; ++plane)
            outside |= ~(clipping::Distance(plane, x, y, z, w, guard) >= 0.0f) & (1 << plane);
        outside &= finite;
        const Int4 inside = finite & (outside == 0);
        const Long4 inside64 = __builtin_convertvector(inside, Long4);
        const Double4 wide = __builtin_convertvector(w, Double4);
        const Double4 screenX = left + (__builtin_convertvector(x, Double4) / wide * 0.5 + 0.5) * width;
        const Double4 screenY = bottom + (__builtin_convertvector(y, Double4) / wide * 0.5 + 0.5) * height;
        const Float4 q = 1.0f / w;
        const Float4 depth = z / w * 0.5f + 0.5f;
        const Long4 placed = inside64 & (screenX < kLimit) & (screenX > -kLimit) & (screenY < kLimit) & (screenY > -kLimit);
        const Int4 placed32 = __builtin_convertvector(placed, Int4);
        // Snap: to the nearest 1/256 pixel, halves away from zero. What is not placed keeps its defaults.
        const Double4 scaledX = screenX * static_cast<double>(kOne);
        const Double4 scaledY = screenY * static_cast<double>(kOne);
        const Double4 zero = {};
        const Int4 snappedX = __builtin_convertvector(placed ? (scaledX < 0.0 ? scaledX - 0.5 : scaledX + 0.5) : zero, Int4);
        const Int4 snappedY = __builtin_convertvector(placed ? (scaledY < 0.0 ? scaledY - 0.5 : scaledY + 0.5) : zero, Int4);
        const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
        const Float4 nothing = {};
        const Float4 placedQ = placed32 ? q : one;
        const Float4 placedDepth = placed32 ? depth : nothing;
        for (int k = 0; k < n; ++k) {
            ScreenVertex& vertex = out[first + k];
            vertex.x = snappedX[k];
            vertex.y = snappedY[k];
            vertex.q = placedQ[k];
            vertex.depth = placedDepth[k];
            vertex.outside = static_cast<uint8_t>(outside[k]);
            vertex.finite = finite[k] != 0;
            vertex.placed = placed32[k] != 0;
        }
    }
}

[[gnu::target("avx2")]] void PlaceGroupsAvx2(const RasterVertex* vertices, size_t count, const PixelRect& viewport, glm::vec2 guard,
                                             ScreenVertex* out) {
    PlaceGroups(vertices, count, viewport, guard, out);
}

void PlaceGroupsBaseline(const RasterVertex* vertices, size_t count, const PixelRect& viewport, glm::vec2 guard, ScreenVertex* out) {
    PlaceGroups(vertices, count, viewport, guard, out);
}

// A lower bound of the depths the rows compute from corner depths d0, d1 and d2 (see Interpolate): the
// least corner, less a bound on the rounding of the barycentrics, the planes and the steps along a
// row of a tile, with ample room; clamped to 1 as the rows clamp. Infinitely low when not finite.
float NearestDepth(const ScreenTriangle& triangle, float d0, float d1, float d2) {
    const float toSecond = d1 - d0;
    const float toThird = d2 - d0;
    const float magnitude = 1.0f + std::abs(d0) + std::abs(toSecond) + std::abs(toThird) +
                            kTileReach * (std::abs(toSecond * triangle.SecondStep()) + std::abs(toThird * triangle.ThirdStep()));
    const float nearest = std::min({d0, d1, d2}) - magnitude * kDepthRounding;
    return std::isfinite(nearest) ? std::min(nearest, 1.0f) : -std::numeric_limits<float>::infinity();
}

[[gnu::always_inline]] inline Float4 Load4(const float* values) {
    Float4 vector;
    std::memcpy(&vector, values, sizeof(vector));
    return vector;
}

// a == b in every lane, as float compares it (NaN unequal to all, -0 equal to +0).
[[gnu::always_inline]] inline bool AllEqual(Float4 a, Float4 b) { return _mm_movemask_ps(_mm_cmpeq_ps(a, b)) == 0xF; }

// The pixels whose centres may lie inside the corners, within `clip` (not empty): from the first centre
// at or after the least coordinate to the last at or before the greatest, x and y and both ends at
// once. Pixel px's centre lies at px * kOne + kHalf; flooring by kOne is a shift. False when empty.
[[gnu::always_inline]] inline bool CoveredBox(const ScreenVertex* const (&s)[3], const PixelRect& clip, ScreenTriangle::Box& box) {
    static_assert(FrameTarget::kMaxSize <= INT16_MAX, "a clip rectangle's sides fit 16 signed bits");
    // The least of x, y, ~x and ~y (~x = -x - 1 never overflows): ~ of the greatest in lanes 2 and 3.
    const __m128i complement = _mm_set_epi32(-1, -1, 0, 0);
    __m128i bounds = _mm_setzero_si128();
    for (int i = 0; i < 3; ++i) {
        const __m128i xy = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&s[i]->x));
        const __m128i corner = _mm_xor_si128(_mm_shuffle_epi32(xy, 0x44), complement);
        const __m128i less = i == 0 ? _mm_set1_epi32(-1) : _mm_cmplt_epi32(corner, bounds);
        bounds = _mm_or_si128(_mm_and_si128(less, corner), _mm_andnot_si128(less, bounds));
    }
    // x0 = (least + kOne - 1 - kHalf) >> 8; x1 = ((greatest - kHalf) >> 8) + 1 = -((~greatest + kHalf) >> 8).
    constexpr int32_t kToFirst = static_cast<int32_t>(kOne - 1 - kHalf);
    constexpr int32_t kToLast = static_cast<int32_t>(kHalf);
    const __m128i shifted =
        _mm_srai_epi32(_mm_add_epi32(bounds, _mm_set_epi32(kToLast, kToLast, kToFirst, kToFirst)), ScreenTriangle::kSubPixelBits);
    const __m128i pixels = _mm_sub_epi32(_mm_xor_si128(shifted, complement), complement);
    // In 16 bits, saturated: beyond the clip rectangle either way, it clamps the same.
    static_assert(sizeof(PixelRect) == sizeof(__m128i), "four int sides");
    const __m128i sides = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&clip));
    const __m128i packedSides = _mm_packs_epi32(sides, sides);
    const __m128i low = _mm_shuffle_epi32(packedSides, 0x00);
    const __m128i high = _mm_shuffle_epi32(packedSides, 0x55);
    const __m128i clamped = _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(pixels, pixels), low), high);
    // x1 > x0 and y1 > y0.
    const __m128i ends = _mm_shuffle_epi32(clamped, 0x01);
    if ((_mm_movemask_epi8(_mm_cmpgt_epi16(ends, clamped)) & 0xF) != 0xF) return false;
    static_assert(sizeof(box) == 8, "four 16-bit sides");
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&box), clamped);
    return true;
}

// Each edge's steps, constant and threshold (see ScreenTriangle); edge i runs from corner i + 1 to
// corner i + 2.
[[gnu::always_inline]] inline void WriteEdges(const ScreenVertex* const (&s)[3], ScreenTriangle& out) {
    uint8_t thresholds = 0;
    for (int i = 0; i < 3; ++i) {
        const ScreenVertex& from = *s[(i + 1) % 3];
        const ScreenVertex& to = *s[(i + 2) % 3];
        // Snapped coordinates lie within 2^28 of 0 (kLimit), so their differences fit 32 bits.
        const int64_t dx = int64_t{to.x} - from.x;
        const int64_t dy = int64_t{to.y} - from.y;
        // Counter-clockwise with y up: the inside lies left of each edge. Top edges run leftwards,
        // left edges downwards; a centre exactly on any other edge belongs to the neighbour.
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        out.dx[i] = static_cast<int32_t>(dx);
        out.dy[i] = static_cast<int32_t>(dy);
        out.edgeConstant[i] = dx * (kHalf - from.y) - dy * (kHalf - from.x);
        thresholds |= static_cast<uint8_t>(topLeft ? 0 : 1 << i);
    }
    out.thresholds = thresholds;
}

// {values[0], values[1], 0, 0}.
[[gnu::always_inline]] inline Float4 Load2(const float* values) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(values)));
}

// The attribute planes after `out`, `attributes` to a corner: four to a vector, u, v, 1 and depth;
// the colour unless constant; the varyings when there are any. All but depth are divided by w in
// perspective.
template <bool kPerspective>
[[gnu::always_inline]] inline void WritePlanes(const RasterVertex* const (&v)[3], const ScreenVertex* const (&s)[3],
                                               const Float4 (&color)[3], bool constantColor, bool varyings, int attributes,
                                               ScreenTriangle& out) {
    static_assert(
        ScreenTriangle::kRowAttributes == 4 && ScreenTriangle::kW == 2 && ScreenTriangle::kDepth == 3 && ScreenTriangle::kColor == 4,
        "rows of four attributes");
    static_assert(offsetof(ScreenVertex, depth) == offsetof(ScreenVertex, q) + sizeof(float), "q and depth side by side");
    float* base = out.Base();
    const auto write = [&](const Float4(&corner)[3]) {
        const Float4 toSecond = corner[1] - corner[0];
        const Float4 toThird = corner[2] - corner[0];
        std::memcpy(base, &corner[0], sizeof(Float4));
        std::memcpy(base + attributes, &toSecond, sizeof(Float4));
        std::memcpy(base + 2 * attributes, &toThird, sizeof(Float4));
        base += ScreenTriangle::kRowAttributes;
    };
    Float4 scale[3];
    Float4 row[3];
    for (int i = 0; i < 3; ++i) {
        const Float4 uv = Load2(&v[i]->uv.x);
        const Float4 qDepth = Load2(&s[i]->q);
        if constexpr (kPerspective) {
            scale[i] = _mm_shuffle_ps(qDepth, qDepth, 0);
            row[i] = _mm_movelh_ps(uv * scale[i], qDepth);
        } else {
            row[i] = _mm_movelh_ps(uv, _mm_move_ss(qDepth, _mm_set_ss(1.0f)));
        }
    }
    write(row);
    if (!constantColor) {
        for (int i = 0; i < 3; ++i) row[i] = kPerspective ? color[i] * scale[i] : color[i];
        write(row);
    }
    if (varyings) {
        for (int i = 0; i < 3; ++i) {
            const Float4 values = Load4(&v[i]->varyings.x);
            row[i] = kPerspective ? values * scale[i] : values;
        }
        write(row);
    }
}

}  // namespace

bool ScreenVertex::Place(const RasterVertex& vertex, const PixelRect& viewport, ScreenVertex& out) {
    const double w = vertex.clip.w;
    const double screenX = viewport.x0 + (vertex.clip.x / w * 0.5 + 0.5) * (viewport.x1 - viewport.x0);
    const double screenY = viewport.y0 + (vertex.clip.y / w * 0.5 + 0.5) * (viewport.y1 - viewport.y0);
    // Clipping keeps vertices within the guard band; this only turns away what overflowed on the way.
    out.placed = std::abs(screenX) < kLimit && std::abs(screenY) < kLimit;
    if (!out.placed) return false;
    out.x = Snap(screenX);
    out.y = Snap(screenY);
    out.q = 1.0f / vertex.clip.w;
    out.depth = vertex.clip.z / vertex.clip.w * 0.5f + 0.5f;
    return true;
}

void ScreenVertex::PlaceAll(std::span<const RasterVertex> vertices, const PixelRect& viewport, ScreenVertex* out) {
    const glm::vec2 guard = ScreenTriangle::GuardBand(viewport);
    if (UseAvx2()) {
        PlaceGroupsAvx2(vertices.data(), vertices.size(), viewport, guard, out);
    } else {
        PlaceGroupsBaseline(vertices.data(), vertices.size(), viewport, guard, out);
    }
}

glm::vec2 ScreenTriangle::GuardBand(const PixelRect& viewport) {
    const float width = static_cast<float>(viewport.x1 - viewport.x0);
    const float height = static_cast<float>(viewport.y1 - viewport.y0);
    return {1.0f + 2.0f * kGuardPixels / width, 1.0f + 2.0f * kGuardPixels / height};
}

bool ScreenTriangle::Setup(const RasterVertex* vertices, const ScreenVertex* placed, const uint32_t (&corners)[3], const PixelRect& clip,
                           const Setting& setting, ScreenTriangle& out) {
    assert(!clip.Empty());
    const ScreenVertex* s[3] = {&placed[corners[0]], &placed[corners[1]], &placed[corners[2]]};
    int64_t doubleArea =
        (int64_t{s[1]->x} - s[0]->x) * (int64_t{s[2]->y} - s[0]->y) - (int64_t{s[2]->x} - s[0]->x) * (int64_t{s[1]->y} - s[0]->y);
    if (doubleArea == 0) return false;
    const bool front = doubleArea > 0;
    if ((setting.cull == CullMode::Back && !front) || (setting.cull == CullMode::Front && front)) return false;
    uint32_t second = corners[1];
    uint32_t third = corners[2];
    if (!front) {
        std::swap(second, third);
        std::swap(s[1], s[2]);
        doubleArea = -doubleArea;
    }

    if (!CoveredBox(s, clip, out.box)) return false;

    WriteEdges(s, out);
    out.inverseArea = 1.0f / static_cast<float>(doubleArea);

    const RasterVertex* v[3] = {&vertices[corners[0]], &vertices[second], &vertices[third]};
    const Float4 color[3] = {Load4(&v[0]->color.x), Load4(&v[1]->color.x), Load4(&v[2]->color.x)};
    const bool perspective = !(v[0]->clip.w == v[1]->clip.w && v[1]->clip.w == v[2]->clip.w);
    const bool constantColor = AllEqual(color[0], color[1]) && AllEqual(color[1], color[2]);
    const bool varyings = setting.varyings > 0;
    const int rows = 1 + (constantColor ? 0 : 1) + (varyings ? 1 : 0);
    out.perspective = perspective;
    out.constantColor = constantColor;
    out.depth = setting.depth;
    out.varyings = static_cast<uint8_t>(setting.varyings);
    out.rows = static_cast<uint8_t>(rows);
    out.nearest = setting.depth ? NearestDepth(out, s[0]->depth, s[1]->depth, s[2]->depth) : 0.0f;
    const int attributes = kRowAttributes * rows;
    if (perspective) {
        WritePlanes<true>(v, s, color, constantColor, varyings, attributes, out);
    } else {
        WritePlanes<false>(v, s, color, constantColor, varyings, attributes, out);
    }
    // The shared colour follows the planes.
    if (constantColor) std::memcpy(out.Base() + 3 * attributes, &color[0], sizeof(Float4));
    return true;
}

namespace {

constexpr int kBlock = 8;
static_assert(FragmentSpan::kMaxPixels % kBlock == 0, "whole blocks fit a span");
static_assert(FragmentSpan::kLanes >= FragmentSpan::kMaxPixels + kBlock - 1, "a row's last block fits past any other");

// lane(i) for i in [0, count) rounded up to whole blocks: a fixed-length inner loop becomes one vector
// operation where a run of a few pixels would otherwise go one by one. The lanes past count make
// values nobody reads; they must not touch memory beyond the span. With `kMost` (the most count may
// be) a block at most, the one block is taken without a loop.
template <int kMost = FragmentSpan::kMaxPixels, class Lane>
[[gnu::always_inline]] inline void ForBlocks(int count, Lane&& lane) {
    if constexpr (kMost <= kBlock) {
        for (int i = 0; i < kBlock; ++i) lane(i);
    } else {
        for (int first = 0; first < count; first += kBlock) {
            for (int i = first; i < first + kBlock; ++i) lane(i);
        }
    }
}

using AttributeSteps = float[ScreenTriangle::kMaxAttributes];

// `count` (1 to 64) columns from column `first` of a tile row, as bits.
uint64_t ColumnsFrom(int first, int count) { return (~uint64_t{0} >> (64 - count)) << first; }

// Every attribute of the triangle at barycentrics l1 and l2, a row of planes at a time.
[[gnu::always_inline]] inline void AttributesAt(const ScreenTriangle& triangle, float l1, float l2, AttributeSteps& start) {
    const float* base = triangle.Base();
    const float* toSecond = triangle.ToSecond();
    const float* toThird = triangle.ToThird();
    const Float4 first = {l1, l1, l1, l1};
    const Float4 second = {l2, l2, l2, l2};
    for (int k = 0; k < triangle.Attributes(); k += ScreenTriangle::kRowAttributes) {
        const Float4 at = Load4(base + k) + Load4(toSecond + k) * first + Load4(toThird + k) * second;
        std::memcpy(start + k, &at, sizeof(Float4));
    }
}

// The columns of the `count` from x0 in row y whose depths pass the stage's test, as bits; the row
// ends before column `end` of the tile it lies in.
template <int kMost>
[[gnu::always_inline]] inline uint64_t PassingColumns(const FragmentStage& stage, int y, int x0, int count, int end,
                                                      const float* fragmentDepth) {
    const int blocks = kMost <= kBlock ? 1 : (count + kBlock - 1) / kBlock;
    const float* stored = stage.depth + static_cast<size_t>(y) * static_cast<size_t>(stage.width) + static_cast<size_t>(x0);
    // Whole blocks are read: one that would pass the tile's end (into pixels another thread may be
    // writing, or past the buffer in the target's last row) is read from a copy of the row.
    float copy[FragmentSpan::kLanes];
    if (x0 + blocks * kBlock > end) {
        for (int i = 0; i < blocks * kBlock; ++i) copy[i] = i < count ? stored[i] : 0.0f;
        stored = copy;
    }
    const bool less = stage.depthTest == DepthTest::Less;
    uint64_t passing = 0;
    for (int quad = 0; quad < 2 * blocks; ++quad) {
        const __m128 fragment = _mm_loadu_ps(fragmentDepth + 4 * quad);
        const __m128 target = _mm_loadu_ps(stored + 4 * quad);
        const __m128 passes = less ? _mm_cmplt_ps(fragment, target) : _mm_cmple_ps(fragment, target);
        passing |= static_cast<uint64_t>(_mm_movemask_ps(passes)) << (4 * quad);
    }
    return passing & ColumnsFrom(0, count);
}

}  // namespace

TileSpans::TileSpans(const PixelRect& tile) : tile_(tile) {
    static_assert(FragmentSpan::kMaxPixels <= 64, "a bit per column of a tile row");
    span_.count = 0;
}

void TileSpans::Begin(const ScreenTriangle& triangle, const PixelRect& covered, const FragmentStage& stage, const float* stepX) {
    const bool joins = span_.count != 0 && stage_ == &stage && perspective_ == triangle.perspective &&
                       constantColor_ == triangle.constantColor && varyings_ == triangle.varyings &&
                       (!triangle.constantColor || color_ == triangle.Color());
    if (!joins) Flush();
    triangle_ = &triangle;
    stepX_ = stepX;
    currentRows_ = {covered.y0 - tile_.y0, covered.y1 - tile_.y0};
    waitingRows_ = {std::min(waitingRows_.first, currentRows_.first), std::max(waitingRows_.end, currentRows_.end)};
    if (joins) return;
    stage_ = &stage;
    perspective_ = triangle.perspective;
    constantColor_ = triangle.constantColor;
    varyings_ = triangle.varyings;
    if (triangle.constantColor) color_ = triangle.Color();
}

template <int kMost>
[[gnu::always_inline]] inline int TileSpans::KeepPassing(int y, int x0, int count, float startDepth, int at) {
    const float depthStep = stepX_[ScreenTriangle::kDepth];
    float* depth = span_.depth + at;
    if (stage_->depthTest == DepthTest::Always) {
        if (triangle_->depth) ForBlocks<kMost>(count, [&](int i) { depth[i] = Unit(startDepth + static_cast<float>(i) * depthStep); });
        return count;
    }
    float fragmentDepth[FragmentSpan::kLanes];
    ForBlocks<kMost>(count, [&](int i) { fragmentDepth[i] = Unit(startDepth + static_cast<float>(i) * depthStep); });
    uint64_t passing = PassingColumns<kMost>(*stage_, y, x0, count, tile_.x1, fragmentDepth);
    if (passing == ColumnsFrom(0, count)) {
        ForBlocks<kMost>(count, [&](int i) { depth[i] = fragmentDepth[i]; });
        return count;
    }
    // The passing pixels gathered: their depths, and their offsets from x0 in x.
    int kept = 0;
    int* x = span_.x + at;
    for (; passing != 0; passing &= passing - 1) {
        const int i = std::countr_zero(passing);
        x[kept] = i;
        depth[kept] = fragmentDepth[i];
        ++kept;
    }
    for (int i = kept; i % kBlock != 0; ++i) x[i] = 0;  // the block's lanes past the pixels kept
    return kept;
}

template <int kMost>
[[gnu::always_inline]] inline void TileSpans::AddRun(int y, int x0, int count, float l1, float l2) {
    // A row over pixels already waiting would test and blend against bytes not yet written.
    const int row = y - tile_.y0;
    const uint64_t columns = ColumnsFrom(x0 - tile_.x0, count);
    if (span_.count + count > FragmentSpan::kMaxPixels || (covered_[row] & columns) != 0) {
        Flush();
        waitingRows_ = currentRows_;
    }
    const int at = span_.count;
    AttributeSteps start;
    AttributesAt(*triangle_, l1, l2, start);
    const int kept = KeepPassing<kMost>(y, x0, count, start[ScreenTriangle::kDepth], at);
    if (kept == 0) return;
    covered_[row] |= columns;
    // The kept pixels' offsets as floats; when all passed they are 0, 1, ..., not read back from x
    // (its lanes were just stored one by one, and a vector load of them would wait for all). Kept
    // apart from the span, so the steps below are not taken to overlap them.
    float offsets[FragmentSpan::kLanes];
    int* x = span_.x + at;
    int* rows = span_.y + at;
    if (kept == count) {
        ForBlocks<kMost>(kept, [&](int i) {
            offsets[i] = static_cast<float>(i);
            x[i] = x0 + i;
        });
    } else {
        ForBlocks<kMost>(kept, [&](int i) {
            offsets[i] = static_cast<float>(x[i]);
            x[i] += x0;
        });
    }
    ForBlocks<kMost>(kept, [&](int i) { rows[i] = y; });
    // Each attribute stepped along the row from its first pixel; in perspective divided by w at the flush.
    const auto step = [&](float* values, int k) {
        float* out = values + at;
        const float from = start[k];
        const float by = stepX_[k];
        ForBlocks<kMost>(kept, [&](int i) { out[i] = from + offsets[i] * by; });
    };
    if (perspective_) step(q_, ScreenTriangle::kW);
    step(span_.u, 0);
    step(span_.v, 1);
    if (!constantColor_) {
        float* colors[4] = {span_.r, span_.g, span_.b, span_.a};
        for (int c = 0; c < 4; ++c) step(colors[c], ScreenTriangle::kColor + c);
    }
    const int firstVarying = triangle_->FirstVarying();
    for (int k = 0; k < varyings_; ++k) step(span_.varyings[k], firstVarying + k);
    span_.count = at + kept;
}

[[gnu::always_inline]] inline void TileSpans::Add(int y, int x0, int count, float l1, float l2) {
    if (count <= kBlock) {
        AddRun<kBlock>(y, x0, count, l1, l2);
    } else {
        AddRun<FragmentSpan::kMaxPixels>(y, x0, count, l1, l2);
    }
}

void TileSpans::Flush() {
    const int count = span_.count;
    if (count == 0) return;
    if (perspective_) {
        float w[FragmentSpan::kLanes];
        ForBlocks(count, [&](int i) {
            w[i] = 1.0f / q_[i];
            span_.u[i] *= w[i];
            span_.v[i] *= w[i];
        });
        if (!constantColor_) {
            ForBlocks(count, [&](int i) {
                span_.r[i] *= w[i];
                span_.g[i] *= w[i];
                span_.b[i] *= w[i];
                span_.a[i] *= w[i];
            });
        }
        for (int k = 0; k < varyings_; ++k) ForBlocks(count, [&](int i) { span_.varyings[k][i] *= w[i]; });
    }
    // With one colour on all three corners (sprites, UI) only uv and the varyings vary. The colours
    // fill whole blocks either way, which the fragment stage converts to bytes.
    if (constantColor_) {
        const glm::vec4 color = color_;
        ForBlocks(count, [&](int i) {
            span_.r[i] = color.r;
            span_.g[i] = color.g;
            span_.b[i] = color.b;
            span_.a[i] = color.a;
        });
    }
    span_.packed = false;
    stage_->Shade(span_);
    stage_->Write(span_);
    span_.count = 0;
    for (int row = waitingRows_.first; row < waitingRows_.end; ++row) covered_[row] = 0;
    waitingRows_ = {};
}

namespace {

// A row of a flat triangle (no perspective, one colour, no varyings) for the fragment stage's byte
// path: uv and depth at its first pixel and their steps per column.
[[gnu::always_inline]] inline void DrawFlatRow(const ScreenTriangle& triangle, const FragmentStage& stage, const AttributeSteps& stepX,
                                               int y, int x0, int count, float l1, float l2, FlatSpan& span) {
    const float* base = triangle.Base();
    const float* toSecond = triangle.ToSecond();
    const float* toThird = triangle.ToThird();
    const auto at = [&](int k) { return base[k] + toSecond[k] * l1 + toThird[k] * l2; };
    span.count = count;
    span.y = y;
    span.x = x0;
    span.uv = {at(0), at(1)};
    span.uvStep = {stepX[0], stepX[1]};
    span.color = triangle.Color();
    constexpr int kDepth = ScreenTriangle::kDepth;
    stage.DrawFlat(span, triangle.depth ? at(kDepth) : 0.0f, stepX[kDepth]);
}

// Rows of a tile narrower than this are scanned.
constexpr int64_t kScanPixels = 16;
// A triangle whose edges are all this short (in 1/256 pixel) has edge values below 2^30 at every
// pixel within 16 of its box, so a row's are scanned in 32-bit lanes.
constexpr int32_t kShortEdge = 64 << ScreenTriangle::kSubPixelBits;

// The columns d < 4 * quads (at most 16) of a row where every edge reaches its threshold, as bits:
// margin[i] + step[i] * d (the edge less its threshold) is not negative for all three. `edges[i]` holds
// margin[i] + step[i] * {0, 1, 2, 3}.
[[gnu::always_inline]] inline uint32_t CoveredColumns(__m128i (&edges)[3], const __m128i (&fourSteps)[3], int quads) {
    uint32_t outside = 0;
    for (int quad = 0; quad < quads; ++quad) {
        const __m128i any = _mm_or_si128(_mm_or_si128(edges[0], edges[1]), edges[2]);
        outside |= static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(any))) << (4 * quad);
        for (int i = 0; i < 3; ++i) edges[i] = _mm_add_epi32(edges[i], fourSteps[i]);
    }
    return ~outside & 0xFFFFu;
}

[[gnu::always_inline]] inline void DrawRows(const ScreenTriangle& triangle, const FragmentStage& stage, TileSpans& spans) {
    const PixelRect rect = triangle.box.Intersect(spans.Tile());
    if (rect.Empty()) return;
    int64_t edgeX[3];
    int64_t edgeY[3];
    int64_t threshold[3];
    for (int i = 0; i < 3; ++i) {
        edgeX[i] = -int64_t{triangle.dy[i]} * kOne;
        edgeY[i] = int64_t{triangle.dx[i]} * kOne;
        threshold[i] = (triangle.thresholds >> i) & 1;
    }
    const int64_t* edgeConstant = triangle.edgeConstant;
    const float inverseArea = triangle.inverseArea;
    AttributeSteps stepX;
    const float* toSecond = triangle.ToSecond();
    const float* toThird = triangle.ToThird();
    const float secondStep = triangle.SecondStep();
    const float thirdStep = triangle.ThirdStep();
    for (int k = 0; k < triangle.Attributes(); ++k) stepX[k] = toSecond[k] * secondStep + toThird[k] * thirdStep;
    const int64_t last = rect.x1 - rect.x0 - 1;
    // Narrow rows are scanned rather than solved by division (the covered pixels of a row are one run,
    // where three half-lines meet, so both find the same run): a short-edged triangle's four columns at
    // a time in 32-bit lanes, others pixel by pixel.
    const bool scan = last < kScanPixels;
    const bool shortEdges = std::max({std::abs(triangle.dx[0]), std::abs(triangle.dx[1]), std::abs(triangle.dx[2]),
                                      std::abs(triangle.dy[0]), std::abs(triangle.dy[1]), std::abs(triangle.dy[2])}) <= kShortEdge;
    const bool scanLanes = scan && shortEdges;
    // The edges at the row's first column, stepped down the rows; in 32-bit lanes the margins of its
    // first four columns too.
    int64_t rowStart[3];
    for (int i = 0; i < 3; ++i) rowStart[i] = edgeX[i] * rect.x0 + edgeY[i] * rect.y0 + edgeConstant[i];
    __m128i rowMargins[3];
    __m128i downSteps[3];
    __m128i fourSteps[3];
    if (scanLanes) {
        for (int i = 0; i < 3; ++i) {
            const auto step = static_cast<int32_t>(edgeX[i]);
            const auto margin = static_cast<int32_t>(rowStart[i] - threshold[i]);
            rowMargins[i] = _mm_add_epi32(_mm_set1_epi32(margin), _mm_setr_epi32(0, step, 2 * step, 3 * step));
            downSteps[i] = _mm_set1_epi32(static_cast<int32_t>(edgeY[i]));
            fourSteps[i] = _mm_set1_epi32(4 * step);
        }
    }
    const uint32_t inRect = scanLanes ? (uint32_t{1} << (last + 1)) - 1 : 0;
    const int quads = static_cast<int>(last) / 4 + 1;
    const bool flat = stage.flatShader != nullptr && !triangle.perspective && triangle.constantColor && triangle.varyings == 0;
    FlatSpan flatSpan;
    // Flat rows are written at once, after the pixels waiting before them.
    if (flat) {
        spans.Flush();
    } else {
        spans.Begin(triangle, rect, stage, stepX);
    }
    for (int py = rect.y0; py < rect.y1; ++py) {
        // The covered run of this row: edge(x0 + d) = start + edgeX * d.
        int64_t start[3];
        for (int i = 0; i < 3; ++i) {
            start[i] = rowStart[i];
            rowStart[i] += edgeY[i];
        }
        int64_t first = 0;
        int64_t final = last;
        if (scanLanes) {
            __m128i margins[3];
            for (int i = 0; i < 3; ++i) {
                margins[i] = rowMargins[i];
                rowMargins[i] = _mm_add_epi32(rowMargins[i], downSteps[i]);
            }
            const uint32_t covered = CoveredColumns(margins, fourSteps, quads) & inRect;
            if (covered == 0) continue;
            first = std::countr_zero(covered);
            final = 31 - std::countl_zero(covered);
        } else if (scan) {
            first = -1;
            final = -2;
            int64_t margin[3] = {start[0] - threshold[0], start[1] - threshold[1], start[2] - threshold[2]};
            for (int64_t d = 0; d <= last; ++d) {
                if ((margin[0] | margin[1] | margin[2]) >= 0) {
                    if (first < 0) first = d;
                    final = d;
                } else if (first >= 0) {
                    break;
                }
                for (int i = 0; i < 3; ++i) margin[i] += edgeX[i];
            }
            if (first < 0) continue;
        } else {
            for (int i = 0; i < 3 && first <= final; ++i) {
                const int64_t margin = start[i] - threshold[i];  // inside while margin + edgeX * d >= 0
                if (edgeX[i] > 0) {
                    if (margin < 0) first = std::max(first, (-margin + edgeX[i] - 1) / edgeX[i]);
                } else if (edgeX[i] < 0) {
                    final = margin < 0 ? -1 : std::min(final, margin / -edgeX[i]);
                } else if (margin < 0) {
                    final = -1;
                }
            }
            if (first > final) continue;
        }
        const float l1 = static_cast<float>(start[1] + edgeX[1] * first) * inverseArea;
        const float l2 = static_cast<float>(start[2] + edgeX[2] * first) * inverseArea;
        if (flat) {
            DrawFlatRow(triangle, stage, stepX, py, rect.x0 + static_cast<int>(first), static_cast<int>(final - first) + 1, l1, l2,
                        flatSpan);
            continue;
        }
        spans.Add(py, rect.x0 + static_cast<int>(first), static_cast<int>(final - first) + 1, l1, l2);
    }
}

[[gnu::target("avx2")]] void DrawRowsAvx2(const ScreenTriangle& triangle, const FragmentStage& stage, TileSpans& spans) {
    DrawRows(triangle, stage, spans);
}

void DrawRowsBaseline(const ScreenTriangle& triangle, const FragmentStage& stage, TileSpans& spans) { DrawRows(triangle, stage, spans); }

}  // namespace

void ScreenTriangle::Draw(const FragmentStage& stage, TileSpans& spans) const {
    if (UseAvx2()) {
        DrawRowsAvx2(*this, stage, spans);
    } else {
        DrawRowsBaseline(*this, stage, spans);
    }
}

}  // namespace platform::software
