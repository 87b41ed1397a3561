#include "games/voxel/terrain/SimplexNoise3D.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/util/EngineLog.h"

namespace games::voxel {

namespace {

constexpr float kOneThird = 1.0f / 3.0f;
constexpr float kOneSixth = 1.0f / 6.0f;

// The UTF-16 code units of a UTF-8 text, as many as fit in `out`; an invalid sequence is U+FFFD.
void FirstCodeUnits(std::string_view text, std::array<int32_t, 8>& out) {
    size_t n = 0;
    size_t at = 0;
    const auto push = [&](uint32_t unit) {
        if (n < out.size()) out[n++] = static_cast<int32_t>(unit);
    };
    while (at < text.size() && n < out.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        uint32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        bool valid = length > 0 && at + length <= text.size();
        for (int c = 1; valid && c < length; ++c) {
            const auto next = static_cast<unsigned char>(text[at + c]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= kMinimum[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (!valid) {
            push(0xFFFD);
            at += 1;
            continue;
        }
        if (point >= 0x10000) {
            point -= 0x10000;
            push(0xD800 + (point >> 10));
            push(0xDC00 + (point & 0x3FF));
        } else {
            push(point);
        }
        at += length;
    }
}

// Bit b of N: (N >> b) & 1.
constexpr int Bit(int n, int b) { return (n >> b) & 1; }

// Lanes of points: every lane operation is one IEEE single operation, so each lane computes the
// reference's value for its point bit for bit, and several points share the instructions.
template <int N>
struct LaneTypes {
    typedef float Floats __attribute__((vector_size(4 * N)));
    typedef int32_t Ints __attribute__((vector_size(4 * N)));
    typedef uint32_t Bits __attribute__((vector_size(4 * N)));
};
template <int N>
using Floats = typename LaneTypes<N>::Floats;
template <int N>
using Ints = typename LaneTypes<N>::Ints;
template <int N>
using Bits = typename LaneTypes<N>::Bits;

template <class V, class M>
[[gnu::always_inline]] inline V Select(const M& mask, const V& a, const V& b) {
    return (V)(((M)a & mask) | ((M)b & ~mask));
}

template <int N>
[[gnu::always_inline]] inline Ints<N> FloorLanes(const Floats<N>& n) {
    // C#'s (int) of an out-of-range float is not defined either: saturate, and read NaN as 0.
    const Ints<N> inRange = (n > -2147483904.0f) & (n < 2147483648.0f);
    Ints<N> truncated = __builtin_convertvector(Select(inRange, n, Floats<N>{}), Ints<N>);
    truncated = Select(n >= 2147483648.0f, Ints<N>{} + INT_MAX, truncated);
    truncated = Select(n <= -2147483904.0f, Ints<N>{} + INT_MIN, truncated);
    // Minus one unless n > 0, wrapping.
    return (Ints<N>)((Bits<N>)truncated + (Bits<N>)~(n > 0.0f));
}

// fastfloor for lanes known to be in the int range (so not NaN).
template <int N>
[[gnu::always_inline]] inline Ints<N> FloorInRange(const Floats<N>& n) {
    return (Ints<N>)((Bits<N>)__builtin_convertvector(n, Ints<N>) + (Bits<N>)(n <= 0.0f));
}

// Every lane of every argument strictly inside the int range (so none is NaN).
template <int N, class... Lanes>
[[gnu::always_inline]] inline bool InIntRange(const Lanes&... lanes) {
    const Ints<N> in = (((lanes > -2147483904.0f) & (lanes < 2147483648.0f)) & ...);
    int all = -1;
    for (int n = 0; n < N; ++n) all &= in[n];
    return all != 0;
}

struct Tables {
    const uint8_t* low;
    const uint8_t* high;
};

// The reference's gradient for each value of a hash's low six bits: b = h & 3 orders x, y, z into
// p, q, r; bits 5, 4, 3 flip their signs; the result is p + (q + r) when b is 0, else p + q, or p + r
// when bit 2 is set. As a sum of the signed x, y, z (exact: addition commutes) that is one of
// z + (x + y), x + y, x + z and y + z. The axis left out reads as -0, which leaves any sum as it is,
// so every row sums (X + Y) + Z.
struct GradientRow {
    uint32_t flipX, flipY, flipZ;  // sign flips; the bits of -0 for the axis left out
    uint32_t dropped;              // the axis left out: 0 x, 1 y, 2 z, 3 none
};

constexpr std::array<GradientRow, 64> MakeGradientRows() {
    std::array<GradientRow, 64> rows{};
    constexpr uint32_t kSign = 0x80000000u;
    for (int h = 0; h < 64; ++h) {
        const int b5 = (h >> 5) & 1, b4 = (h >> 4) & 1, b3 = (h >> 3) & 1, b2 = (h >> 2) & 1, b = h & 3;
        const uint32_t flipP = b5 == b3 ? kSign : 0u;
        const uint32_t flipQ = b5 == b4 ? kSign : 0u;
        const uint32_t flipR = b5 != (b4 ^ b3) ? kSign : 0u;
        GradientRow& row = rows[h];
        if (b == 1) {  // p = x, q = y, r = z
            row = b2 ? GradientRow{flipP, kSign, flipR, 1u} : GradientRow{flipP, flipQ, kSign, 2u};
        } else if (b == 2) {  // p = y, q = z, r = x
            row = b2 ? GradientRow{flipR, flipP, kSign, 2u} : GradientRow{kSign, flipP, flipQ, 0u};
        } else if (b == 0) {  // p = z, q = x, r = y
            row = {flipQ, flipR, flipP, 3u};
        } else {  // p = z, q = x, r = y
            row = b2 ? GradientRow{kSign, flipR, flipP, 0u} : GradientRow{flipQ, kSign, flipP, 1u};
        }
    }
    return rows;
}

alignas(16) constexpr std::array<GradientRow, 64> kGradientRows = MakeGradientRows();

template <int N>
struct GradientLanes {
    Bits<N> flipX, flipY, flipZ, dropped;
};

// Four rows as the lanes of their four fields.
[[gnu::always_inline]] inline GradientLanes<4> Transpose(const GradientRow* const* rows) {
    Bits<4> r[4];
    for (int n = 0; n < 4; ++n) std::memcpy(&r[n], rows[n], sizeof(Bits<4>));
    const Bits<4> t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
    const Bits<4> t1 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
    const Bits<4> t2 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
    const Bits<4> t3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
    return {__builtin_shufflevector(t0, t1, 0, 1, 4, 5), __builtin_shufflevector(t0, t1, 2, 3, 6, 7),
            __builtin_shufflevector(t2, t3, 0, 1, 4, 5), __builtin_shufflevector(t2, t3, 2, 3, 6, 7)};
}

// The index in the shuffle tables of nibbles a of i, b of j and c of k.
constexpr uint32_t NibbleIndex(uint32_t a, uint32_t b, uint32_t c) { return a | (c << 4) | (b << 8); }

// The rows of the hashes whose halves have the given table indices, one per lane.
[[gnu::always_inline]] inline GradientLanes<4> Gradients(const Tables& tables, const Bits<4>& lowIndex, const Bits<4>& highIndex) {
    uint32_t low[4], high[4];
    std::memcpy(low, &lowIndex, sizeof low);
    std::memcpy(high, &highIndex, sizeof high);
    // The tables hold four times the halves' low six bits, so the byte sum is four times the hash.
    const GradientRow* rows[4];
    for (int n = 0; n < 4; ++n) {
        const auto fourTimesHash = static_cast<uint8_t>(tables.low[low[n]] + tables.high[high[n]]);
        rows[n] = reinterpret_cast<const GradientRow*>(reinterpret_cast<const char*>(kGradientRows.data()) +
                                                       fourTimesHash * (sizeof(GradientRow) / 4));
    }
    return Transpose(rows);
}

// The rows of shuffle(i, j, k) for every lane.
template <int N>
[[gnu::always_inline]] inline GradientLanes<N> CellGradients(const Tables& tables, const Bits<N>& i, const Bits<N>& j, const Bits<N>& k) {
    static_assert(N == 4, "gradients come in groups of four lanes");
    return Gradients(tables, (i & 15u) | ((k & 15u) << 4) | ((j & 15u) << 8),
                     ((i >> 4) & 15u) | (((k >> 4) & 15u) << 4) | (((j >> 4) & 15u) << 8));
}

// Where a point lies: its cell (i, j, k), its offset (u, v, w) from the cell's corner, and the offsets
// of the reference's second and third corners as masks. The walk goes from the cell's corner one step
// along the largest of u, v, w (hi), then along the middle one, so the third corner is all steps but
// the one along the smallest (lo); the fourth is the far corner.
template <int N>
struct Simplex {
    Ints<N> i, j, k;
    Floats<N> u, v, w;
    Ints<N> secondX, secondY, secondZ, thirdX, thirdY, thirdZ;
};

// The reference's K(a) for a corner of the point's simplex at offsets ox, oy, oz (0 or 1) from its
// cell, with the corner's gradient rows; s is the corner's number 0..3 (the offsets' sum) times 1/6.
template <int N>
[[gnu::always_inline]] inline Floats<N> Corner(const Floats<N>& s, const Floats<N>& u, const Floats<N>& v, const Floats<N>& w,
                                               const Floats<N>& ox, const Floats<N>& oy, const Floats<N>& oz, const GradientLanes<N>& g) {
    const Floats<N> x = (u - ox) + s;
    const Floats<N> y = (v - oy) + s;
    const Floats<N> z = (w - oz) + s;
    const Floats<N> t = ((0.6f - x * x) - y * y) - z * z;
    const Floats<N> gx = (Floats<N>)(((Bits<N>)x & ~(Bits<N>)(g.dropped == 0u)) ^ g.flipX);
    const Floats<N> gy = (Floats<N>)(((Bits<N>)y & ~(Bits<N>)(g.dropped == 1u)) ^ g.flipY);
    const Floats<N> gz = (Floats<N>)(((Bits<N>)z & ~(Bits<N>)(g.dropped == 2u)) ^ g.flipZ);
    const Floats<N> sum = (gx + gy) + gz;
    const Floats<N> t2 = t * t;
    return Select(t < 0.0f, Floats<N>{}, 8.0f * t2 * t2 * sum);
}

// The walk's masks from the comparisons u >= w, u >= v and v >= w (masks or -1/0 integers).
template <class M>
struct Walk {
    M secondX, secondY, secondZ, thirdX, thirdY, thirdZ;
};

template <class M>
[[gnu::always_inline]] constexpr Walk<M> WalkOf(const M& uw, const M& uv, const M& vw) {
    Walk<M> walk{};
    walk.secondX = uw & uv, walk.secondZ = ~uw & ~vw, walk.secondY = ~walk.secondX & ~walk.secondZ;
    const M lo0 = ~uw & ~uv, lo2 = uw & vw;
    walk.thirdX = ~lo0, walk.thirdZ = ~lo2, walk.thirdY = lo0 | lo2;
    return walk;
}

template <int N>
[[gnu::always_inline]] inline Simplex<N> Locate(const Floats<N>& x, const Floats<N>& y, const Floats<N>& z) {
    Simplex<N> at;
    const Floats<N> s = (x + y + z) * kOneThird;
    if (InIntRange<N>(x + s, y + s, z + s)) {
        at.i = FloorInRange<N>(x + s), at.j = FloorInRange<N>(y + s), at.k = FloorInRange<N>(z + s);
    } else {
        at.i = FloorLanes<N>(x + s), at.j = FloorLanes<N>(y + s), at.k = FloorLanes<N>(z + s);
    }
    const Ints<N> cell = (Ints<N>)((Bits<N>)at.i + (Bits<N>)at.j + (Bits<N>)at.k);  // wrapping
    const Floats<N> s2 = __builtin_convertvector(cell, Floats<N>) * kOneSixth;
    at.u = x - __builtin_convertvector(at.i, Floats<N>) + s2;
    at.v = y - __builtin_convertvector(at.j, Floats<N>) + s2;
    at.w = z - __builtin_convertvector(at.k, Floats<N>) + s2;
    const Walk<Ints<N>> walk = WalkOf<Ints<N>>(at.u >= at.w, at.u >= at.v, at.v >= at.w);
    at.secondX = walk.secondX, at.secondY = walk.secondY, at.secondZ = walk.secondZ;
    at.thirdX = walk.thirdX, at.thirdY = walk.thirdY, at.thirdZ = walk.thirdZ;
    return at;
}

// N points, one per lane, their four corners in turn.
template <int N>
[[gnu::always_inline]] inline Floats<N> NoiseLanes(const Tables& tables, const Floats<N>& x, const Floats<N>& y, const Floats<N>& z) {
    const Simplex<N> at = Locate<N>(x, y, z);
    const auto corner = [&](float s, const Ints<N>& ax, const Ints<N>& ay, const Ints<N>& az) {
        const GradientLanes<N> g =
            CellGradients<N>(tables, (Bits<N>)at.i - (Bits<N>)ax, (Bits<N>)at.j - (Bits<N>)ay, (Bits<N>)at.k - (Bits<N>)az);
        const Ints<N> one = Ints<N>{} + std::bit_cast<int32_t>(1.0f);
        return Corner<N>(Floats<N>{} + s, at.u, at.v, at.w, (Floats<N>)(ax & one), (Floats<N>)(ay & one), (Floats<N>)(az & one), g);
    };
    const Ints<N> none{}, all = ~Ints<N>{};
    Floats<N> sum = corner(0.0f * kOneSixth, none, none, none);
    sum += corner(1.0f * kOneSixth, at.secondX, at.secondY, at.secondZ);
    sum += corner(2.0f * kOneSixth, at.thirdX, at.thirdY, at.thirdZ);
    sum += corner(3.0f * kOneSixth, all, all, all);
    return sum;
}

// For one point: the offsets (0 or 1) of corners 0 to 3 as lanes, per axis, for each outcome of the
// walk's comparisons (bit 0 u >= w, bit 1 u >= v, bit 2 v >= w; bit 3 is not read).
// steps holds each corner's offsets as bytes 0 (x), 1 (y) and 2 (z).
struct CornerOffsets {
    Floats<4> x, y, z;
    Bits<4> steps;
};

std::array<CornerOffsets, 16> MakeCornerOffsets() {
    std::array<CornerOffsets, 16> table{};
    for (int code = 0; code < 16; ++code) {
        const Walk<int32_t> walk = WalkOf<int32_t>(-(code & 1), -((code >> 1) & 1), -((code >> 2) & 1));
        const Bits<4> x = -(Bits<4>)Ints<4>{0, walk.secondX, walk.thirdX, -1};
        const Bits<4> y = -(Bits<4>)Ints<4>{0, walk.secondY, walk.thirdY, -1};
        const Bits<4> z = -(Bits<4>)Ints<4>{0, walk.secondZ, walk.thirdZ, -1};
        table[code] = {__builtin_convertvector(x, Floats<4>), __builtin_convertvector(y, Floats<4>), __builtin_convertvector(z, Floats<4>),
                       x | y << 8 | z << 16};
    }
    return table;
}

const std::array<CornerOffsets, 16> kCornerOffsets = MakeCornerOffsets();

// Bit n set when lane n of the mask is set.
[[gnu::always_inline]] inline int LaneBits(const Ints<4>& mask) {
#if defined(__SSE2__)
    return _mm_movemask_ps((__m128)mask);
#else
    return (mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8);
#endif
}

typedef uint8_t Bytes __attribute__((vector_size(16)));

// i, j and k mod 256 as the bytes 0, 1 and 2 of every lane.
[[gnu::always_inline]] inline Bits<4> CellBytes(const Ints<4>& ijk) {
#if defined(__SSE2__)
    const __m128i bytes = (__m128i)(ijk & 255);
    const __m128i words = _mm_packs_epi32(bytes, bytes);
    const Bits<4> packed = (Bits<4>)_mm_packus_epi16(words, words);
    return __builtin_shufflevector(packed, packed, 0, 0, 0, 0);
#else
    return Bits<4>{} + ((static_cast<uint32_t>(ijk[0]) & 255u) | (static_cast<uint32_t>(ijk[1]) & 255u) << 8 |
                        (static_cast<uint32_t>(ijk[2]) & 255u) << 16);
#endif
}

// NibbleIndex of the nibbles in bytes 0, 1 and 2 of every lane (the other bits clear).
[[gnu::always_inline]] inline Bits<4> NibbleIndexOfBytes(const Bits<4>& nibbles) {
#if defined(__SSE2__)
    // Each lane's 16-bit halves times 1 and 16, summed.
    return (Bits<4>)_mm_madd_epi16((__m128i)nibbles, _mm_set1_epi32(0x00100001));
#else
    return (nibbles & 0xFFFFu) + ((nibbles >> 16) << 4);
#endif
}

// One point with its four corners in the lanes, summed in the reference's order. The cell is found
// with x, y, z in the first three lanes.
[[gnu::always_inline]] inline float NoiseCorners(const Tables& tables, float x, float y, float z) {
    const Floats<4> point = {x, y, z, z};  // lane 3 only repeats lane 2's checks
    const Floats<4> cell = point + (x + y + z) * kOneThird;
    // The truncation gives INT_MIN for every lane out of the int range (and for NaN).
    Ints<4> ijk = FloorInRange<4>(cell);
    if (LaneBits(__builtin_convertvector(cell, Ints<4>) == INT_MIN) != 0) ijk = FloorLanes<4>(cell);
    // i + j + k (wrapping) in the first three lanes.
    const Bits<4> cellSum =
        (Bits<4>)ijk + ((Bits<4>)__builtin_shufflevector(ijk, ijk, 1, 2, 0, 3) + (Bits<4>)__builtin_shufflevector(ijk, ijk, 2, 0, 1, 3));
    const Floats<4> s2 = __builtin_convertvector((Ints<4>)cellSum, Floats<4>) * kOneSixth;
    const Floats<4> uvw = (point - __builtin_convertvector(ijk, Floats<4>)) + s2;
    const int walk = LaneBits(__builtin_shufflevector(uvw, uvw, 0, 0, 1, 3) >= __builtin_shufflevector(uvw, uvw, 2, 1, 2, 3));
    const CornerOffsets& offsets = kCornerOffsets[walk];
    // The corners' cells byte by byte: the hash reads only the low eight bits of i, j and k.
    const Bits<4> cells = (Bits<4>)((Bytes)CellBytes(ijk) + (Bytes)offsets.steps);
    const GradientLanes<4> g = Gradients(tables, NibbleIndexOfBytes(cells & 0x0F0F0Fu), NibbleIndexOfBytes((cells >> 4) & 0x0F0F0Fu));
    const Floats<4> values = Corner<4>(Floats<4>{0.0f, 1.0f, 2.0f, 3.0f} * kOneSixth, __builtin_shufflevector(uvw, uvw, 0, 0, 0, 0),
                                       __builtin_shufflevector(uvw, uvw, 1, 1, 1, 1), __builtin_shufflevector(uvw, uvw, 2, 2, 2, 2),
                                       offsets.x, offsets.y, offsets.z, g);
    return ((values[0] + values[1]) + values[2]) + values[3];
}

// The noise of N points: one point is faster with its corners in the lanes.
template <int N>
[[gnu::always_inline]] inline Floats<N> NoiseOf(const Tables& tables, const Floats<N>& x, const Floats<N>& y, const Floats<N>& z) {
    if constexpr (N == 1) {
        return Floats<1>{NoiseCorners(tables, x[0], y[0], z[0])};
    } else {
        return NoiseLanes<N>(tables, x, y, z);
    }
}

template <int N>
[[gnu::always_inline]] inline Floats<N> CoherentLanes(const Tables& tables, const Floats<N>& atX, const Floats<N>& atY,
                                                      const Floats<N>& atZ, int octaves, int multiplier, float amplitude, float lacunarity,
                                                      float persistence) {
    const auto divisor = static_cast<float>(multiplier);
    Floats<N> x = atX / divisor, y = atY / divisor, z = atZ / divisor;
    Floats<N> sum{};
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * NoiseOf<N>(tables, x, y, z);
        x *= lacunarity;
        y *= lacunarity;
        z *= lacunarity;
        amplitude *= persistence;
    }
    return sum;
}

template <int N>
[[gnu::always_inline]] inline Ints<N> DensityLanes(const Tables& tables, const Floats<N>& x, const Floats<N>& y, const Floats<N>& z) {
    const Floats<N> value = CoherentLanes<N>(tables, x, y, z, 2, 25, 0.5f, 2.0f, 0.9f);
    // Lerp(0, 255, clamp01(value)), truncated; NaN gives 0.
    const Floats<N> clamped = Select(value > 0.0f, Select(value < 1.0f, value, Floats<N>{} + 1.0f), Floats<N>{});
    return __builtin_convertvector(0.0f + 255.0f * clamped, Ints<N>);
}

void CheckSizes(size_t a, size_t b, const char* operation) {
    if (a != b) {
        throw std::invalid_argument(std::string("SimplexNoise3D.") + operation + ": " + std::to_string(a) + " points but room for " +
                                    std::to_string(b) + " results");
    }
}

}  // namespace

SimplexNoise3D::SimplexNoise3D(std::string_view seed) {
    FirstCodeUnits(seed, T_);
    // shuffle = sum over B of T[b(., B) * 4 + b(., B) * 2 + b(., B)], the arguments rotating (i, j, k),
    // (j, k, i), (k, i, j) with B. Only its low six bits are used, and those of a sum are the low six
    // bits of the sum of its terms' low six bits, so each half of the sum is a table over three nibbles.
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            for (int k = 0; k < 16; ++k) {
                const uint32_t index = NibbleIndex(i, j, k);
                const int c[3] = {i, j, k};
                uint32_t low = 0;
                uint32_t high = 0;
                for (int B = 0; B < 8; ++B) {
                    const int first = B % 3;
                    const int bit = B % 4;
                    const int a = c[first], m = c[(first + 1) % 3], n = c[(first + 2) % 3];
                    const auto term = static_cast<uint32_t>(T_[Bit(a, bit) * 4 + Bit(m, bit) * 2 + Bit(n, bit)]);
                    (B < 4 ? low : high) += term;
                }
                lowTerms_[index] = static_cast<uint8_t>((low & 63u) * 4);
                highTerms_[index] = static_cast<uint8_t>((high & 63u) * 4);
            }
        }
    }
}

int SimplexNoise3D::fastfloor(float n) { return FloorLanes<1>(Floats<1>{n})[0]; }

float SimplexNoise3D::Noise(float x, float y, float z) const { return NoiseCorners(Tables{lowTerms_.data(), highTerms_.data()}, x, y, z); }

namespace {

enum class BatchKind { Noise, Coherent, Density };

// One batch call: the points and where their values go, with the octave settings of Coherent.
struct BatchJob {
    Tables tables;
    BatchKind kind;
    std::span<const glm::vec3> points;
    float* floats = nullptr;  // Noise and Coherent
    int* ints = nullptr;      // Density
    int octaves = 0, multiplier = 1;
    float amplitude = 0.0f, lacunarity = 0.0f, persistence = 0.0f;
};

// Points per batch step: one SSE or NEON register of lanes.
constexpr int kLanes = 4;

// kLanes points at a time; the lanes past the last point compute at 0 and are dropped.
void Run(const BatchJob& job) {
    const size_t size = job.points.size();
    for (size_t at = 0; at < size; at += kLanes) {
        const size_t count = std::min<size_t>(kLanes, size - at);
        Floats<kLanes> x{}, y{}, z{};
        for (size_t n = 0; n < count; ++n) {
            const glm::vec3 point = job.points[at + n];
            x[n] = point.x, y[n] = point.y, z[n] = point.z;
        }
        if (job.kind == BatchKind::Density) {
            const Ints<kLanes> values = DensityLanes<kLanes>(job.tables, x, y, z);
            for (size_t n = 0; n < count; ++n) job.ints[at + n] = values[n];
            continue;
        }
        const Floats<kLanes> values = job.kind == BatchKind::Noise ? NoiseLanes<kLanes>(job.tables, x, y, z)
                                                                   : CoherentLanes<kLanes>(job.tables, x, y, z, job.octaves, job.multiplier,
                                                                                           job.amplitude, job.lacunarity, job.persistence);
        for (size_t n = 0; n < count; ++n) job.floats[at + n] = values[n];
    }
}

}  // namespace

void SimplexNoise3D::Noise(std::span<const glm::vec3> points, std::span<float> out) const {
    CheckSizes(points.size(), out.size(), "Noise");
    Run({.tables = {lowTerms_.data(), highTerms_.data()}, .kind = BatchKind::Noise, .points = points, .floats = out.data()});
}

bool SimplexNoise3D::CheckMultiplier(int multiplier) {
    if (multiplier != 0) return true;
    platform::EngineLog::Error("[Voxel] SimplexNoise3D.CoherentNoise: the multiplier must not be 0");
    return false;
}

float SimplexNoise3D::CoherentNoise(float x, float y, float z, int octaves, int multiplier, float amplitude, float lacunarity,
                                    float persistence) const {
    if (octaves < 1 || !CheckMultiplier(multiplier)) return 0.0f;
    return CoherentLanes<1>(Tables{lowTerms_.data(), highTerms_.data()}, Floats<1>{x}, Floats<1>{y}, Floats<1>{z}, octaves, multiplier,
                            amplitude, lacunarity, persistence)[0];
}

void SimplexNoise3D::CoherentNoise(std::span<const glm::vec3> points, int octaves, int multiplier, float amplitude, float lacunarity,
                                   float persistence, std::span<float> out) const {
    CheckSizes(points.size(), out.size(), "CoherentNoise");
    if (octaves < 1 || !CheckMultiplier(multiplier)) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    Run({.tables = {lowTerms_.data(), highTerms_.data()},
         .kind = BatchKind::Coherent,
         .points = points,
         .floats = out.data(),
         .octaves = octaves,
         .multiplier = multiplier,
         .amplitude = amplitude,
         .lacunarity = lacunarity,
         .persistence = persistence});
}

int SimplexNoise3D::GetDensity(glm::vec3 loc) const {
    return DensityLanes<1>(Tables{lowTerms_.data(), highTerms_.data()}, Floats<1>{loc.x}, Floats<1>{loc.y}, Floats<1>{loc.z})[0];
}

void SimplexNoise3D::GetDensity(std::span<const glm::vec3> locations, std::span<int> densities) const {
    CheckSizes(locations.size(), densities.size(), "GetDensity");
    Run({.tables = {lowTerms_.data(), highTerms_.data()}, .kind = BatchKind::Density, .points = locations, .ints = densities.data()});
}

}  // namespace games::voxel
