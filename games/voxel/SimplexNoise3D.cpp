#include "games/voxel/SimplexNoise3D.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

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

// fastfloor for lanes known to be in the int range.
template <int N>
[[gnu::always_inline]] inline Ints<N> FloorInRange(const Floats<N>& n) {
    return (Ints<N>)((Bits<N>)__builtin_convertvector(n, Ints<N>) + (Bits<N>)~(n > 0.0f));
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
// z + (x + y), x + y, x + z and y + z.
struct GradientRow {
    uint32_t signX, signY, signZ;
    uint32_t sum;  // 0: z + (x + y), 1: x + y, 2: x + z, 3: y + z
};

constexpr std::array<GradientRow, 64> MakeGradientRows() {
    std::array<GradientRow, 64> rows{};
    for (int h = 0; h < 64; ++h) {
        const int b5 = (h >> 5) & 1, b4 = (h >> 4) & 1, b3 = (h >> 3) & 1, b2 = (h >> 2) & 1, b = h & 3;
        const uint32_t flipP = b5 == b3 ? 0x80000000u : 0u;
        const uint32_t flipQ = b5 == b4 ? 0x80000000u : 0u;
        const uint32_t flipR = b5 != (b4 ^ b3) ? 0x80000000u : 0u;
        GradientRow& row = rows[h];
        if (b == 1) {  // p = x, q = y, r = z
            row = {flipP, flipQ, flipR, b2 ? 2u : 1u};
        } else if (b == 2) {  // p = y, q = z, r = x
            row = {flipR, flipP, flipQ, b2 ? 1u : 3u};
        } else {  // p = z, q = x, r = y
            row = {flipQ, flipR, flipP, b == 0 ? 0u : (b2 ? 3u : 2u)};
        }
    }
    return rows;
}

alignas(16) constexpr std::array<GradientRow, 64> kGradientRows = MakeGradientRows();

template <int N>
struct GradientLanes {
    Bits<N> signX, signY, signZ, sum;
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

// The rows of shuffle(i, j, k) for every lane.
template <int N>
[[gnu::always_inline]] inline GradientLanes<N> Gradients(const Tables& tables, const Bits<N>& i, const Bits<N>& j,
                                                         const Bits<N>& k) {
    static_assert(N == 4, "gradients come in groups of four lanes");
    const Bits<N> lowIndex = ((i & 15u) << 8) | ((j & 15u) << 4) | (k & 15u);
    const Bits<N> highIndex = (((i >> 4) & 15u) << 8) | (((j >> 4) & 15u) << 4) | ((k >> 4) & 15u);
    uint32_t low[N], high[N];
    std::memcpy(low, &lowIndex, sizeof low);
    std::memcpy(high, &highIndex, sizeof high);
    const GradientRow* rows[N];
    for (int n = 0; n < N; ++n) rows[n] = &kGradientRows[(tables.low[low[n]] + tables.high[high[n]]) & 63u];
    return Transpose(rows);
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

// The reference's K(a) for a corner of the point's simplex at offsets given as masks (-1 for an
// offset of 1) from its cell; s is the corner's number 0..3 (the offsets' sum) times 1/6.
template <int N>
[[gnu::always_inline]] inline Floats<N> Corner(const Tables& tables, const Floats<N>& s, const Simplex<N>& at,
                                               const Ints<N>& ax, const Ints<N>& ay, const Ints<N>& az) {
    const Floats<N>&u = at.u, &v = at.v, &w = at.w;
    const Ints<N>&i = at.i, &j = at.j, &k = at.k;
    const Ints<N> one = Ints<N>{} + std::bit_cast<int32_t>(1.0f);
    const Floats<N> x = (u - (Floats<N>)(ax & one)) + s;
    const Floats<N> y = (v - (Floats<N>)(ay & one)) + s;
    const Floats<N> z = (w - (Floats<N>)(az & one)) + s;
    const Floats<N> t = ((0.6f - x * x) - y * y) - z * z;
    const GradientLanes<N> g =
        Gradients<N>(tables, (Bits<N>)i - (Bits<N>)ax, (Bits<N>)j - (Bits<N>)ay, (Bits<N>)k - (Bits<N>)az);
    const Floats<N> sx = (Floats<N>)((Bits<N>)x ^ g.signX);
    const Floats<N> sy = (Floats<N>)((Bits<N>)y ^ g.signY);
    const Floats<N> sz = (Floats<N>)((Bits<N>)z ^ g.signZ);
    const Floats<N> xy = sx + sy;
    const Floats<N> sum =
        Select(g.sum == 0u, sz + xy, Select(g.sum == 1u, xy, Select(g.sum == 2u, sx + sz, sy + sz)));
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
[[gnu::always_inline]] inline Floats<N> NoiseLanes(const Tables& tables, const Floats<N>& x, const Floats<N>& y,
                                                   const Floats<N>& z) {
    const Simplex<N> at = Locate<N>(x, y, z);
    const Ints<N> none{}, all = ~Ints<N>{};
    const Floats<N> zero{};
    Floats<N> sum = Corner<N>(tables, zero + 0.0f * kOneSixth, at, none, none, none);
    sum += Corner<N>(tables, zero + 1.0f * kOneSixth, at, at.secondX, at.secondY, at.secondZ);
    sum += Corner<N>(tables, zero + 2.0f * kOneSixth, at, at.thirdX, at.thirdY, at.thirdZ);
    sum += Corner<N>(tables, zero + 3.0f * kOneSixth, at, all, all, all);
    return sum;
}

// For one point: the offsets of corners 0 to 3 as lanes, per axis, for each outcome of the walk's
// comparisons (bit 0 u >= w, bit 1 u >= v, bit 2 v >= w).
struct CornerOffsets {
    Ints<4> x, y, z;
};

std::array<CornerOffsets, 8> MakeCornerOffsets() {
    std::array<CornerOffsets, 8> table{};
    for (int code = 0; code < 8; ++code) {
        const Walk<int32_t> walk = WalkOf<int32_t>(-(code & 1), -((code >> 1) & 1), -((code >> 2) & 1));
        table[code].x = Ints<4>{0, walk.secondX, walk.thirdX, -1};
        table[code].y = Ints<4>{0, walk.secondY, walk.thirdY, -1};
        table[code].z = Ints<4>{0, walk.secondZ, walk.thirdZ, -1};
    }
    return table;
}

const std::array<CornerOffsets, 8> kCornerOffsets = MakeCornerOffsets();

// One point with its four corners in the lanes, summed in the reference's order. The cell is found
// with x, y, z in the first three lanes.
[[gnu::always_inline]] inline float NoiseCorners(const Tables& tables, float x, float y, float z) {
    const Floats<4> point = {x, y, z, 0.0f};
    const Floats<4> cell = point + (x + y + z) * kOneThird;
    const Ints<4> ijk = InIntRange<4>(cell) ? FloorInRange<4>(cell) : FloorLanes<4>(cell);
    const auto wrapped = static_cast<uint32_t>(ijk[0]) + static_cast<uint32_t>(ijk[1]) + static_cast<uint32_t>(ijk[2]);
    const float s2 = static_cast<float>(static_cast<int32_t>(wrapped)) * kOneSixth;
    const Floats<4> uvw = (point - __builtin_convertvector(ijk, Floats<4>)) + s2;
    const float u = uvw[0], v = uvw[1], w = uvw[2];
    const CornerOffsets& offsets = kCornerOffsets[(u >= w) | ((u >= v) << 1) | ((v >= w) << 2)];
    Simplex<4> lanes;
    lanes.i = __builtin_shufflevector(ijk, ijk, 0, 0, 0, 0);
    lanes.j = __builtin_shufflevector(ijk, ijk, 1, 1, 1, 1);
    lanes.k = __builtin_shufflevector(ijk, ijk, 2, 2, 2, 2);
    lanes.u = __builtin_shufflevector(uvw, uvw, 0, 0, 0, 0);
    lanes.v = __builtin_shufflevector(uvw, uvw, 1, 1, 1, 1);
    lanes.w = __builtin_shufflevector(uvw, uvw, 2, 2, 2, 2);
    const Floats<4> values =
        Corner<4>(tables, Floats<4>{0.0f, 1.0f, 2.0f, 3.0f} * kOneSixth, lanes, offsets.x, offsets.y, offsets.z);
    return ((values[0] + values[1]) + values[2]) + values[3];
}

// The noise of N points: one point is faster with its corners in the lanes.
template <int N>
[[gnu::always_inline]] inline Floats<N> NoiseOf(const Tables& tables, const Floats<N>& x, const Floats<N>& y,
                                                const Floats<N>& z) {
    if constexpr (N == 1) {
        return Floats<1>{NoiseCorners(tables, x[0], y[0], z[0])};
    } else {
        return NoiseLanes<N>(tables, x, y, z);
    }
}

template <int N>
[[gnu::always_inline]] inline Floats<N> CoherentLanes(const Tables& tables, const Floats<N>& atX, const Floats<N>& atY,
                                                      const Floats<N>& atZ, int octaves, int multiplier, float amplitude,
                                                      float lacunarity, float persistence) {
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
[[gnu::always_inline]] inline Ints<N> DensityLanes(const Tables& tables, const Floats<N>& x, const Floats<N>& y,
                                                   const Floats<N>& z) {
    const Floats<N> value = CoherentLanes<N>(tables, x, y, z, 2, 25, 0.5f, 2.0f, 0.9f);
    // Lerp(0, 255, clamp01(value)), truncated; NaN gives 0.
    const Floats<N> clamped = Select(value > 0.0f, Select(value < 1.0f, value, Floats<N>{} + 1.0f), Floats<N>{});
    return __builtin_convertvector(0.0f + 255.0f * clamped, Ints<N>);
}

void CheckSizes(size_t a, size_t b, const char* operation) {
    if (a != b) {
        throw std::invalid_argument(std::string("SimplexNoise3D.") + operation + ": " + std::to_string(a) +
                                    " points but room for " + std::to_string(b) + " results");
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
                const int index = (i << 8) | (j << 4) | k;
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
                lowTerms_[index] = static_cast<uint8_t>(low & 63u);
                highTerms_[index] = static_cast<uint8_t>(high & 63u);
            }
        }
    }
}

int SimplexNoise3D::fastfloor(float n) { return FloorLanes<1>(Floats<1>{n})[0]; }

float SimplexNoise3D::Noise(float x, float y, float z) const {
    return NoiseCorners(Tables{lowTerms_.data(), highTerms_.data()}, x, y, z);
}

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
        const Floats<kLanes> values = job.kind == BatchKind::Noise
                                     ? NoiseLanes<kLanes>(job.tables, x, y, z)
                                     : CoherentLanes<kLanes>(job.tables, x, y, z, job.octaves, job.multiplier, job.amplitude,
                                                        job.lacunarity, job.persistence);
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

float SimplexNoise3D::CoherentNoise(float x, float y, float z, int octaves, int multiplier, float amplitude,
                                    float lacunarity, float persistence) const {
    if (octaves < 1 || !CheckMultiplier(multiplier)) return 0.0f;
    return CoherentLanes<1>(Tables{lowTerms_.data(), highTerms_.data()}, Floats<1>{x}, Floats<1>{y}, Floats<1>{z},
                            octaves, multiplier, amplitude, lacunarity, persistence)[0];
}

void SimplexNoise3D::CoherentNoise(std::span<const glm::vec3> points, int octaves, int multiplier, float amplitude,
                                   float lacunarity, float persistence, std::span<float> out) const {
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
    return DensityLanes<1>(Tables{lowTerms_.data(), highTerms_.data()}, Floats<1>{loc.x}, Floats<1>{loc.y},
                           Floats<1>{loc.z})[0];
}

void SimplexNoise3D::GetDensity(std::span<const glm::vec3> locations, std::span<int> densities) const {
    CheckSizes(locations.size(), densities.size(), "GetDensity");
    Run({.tables = {lowTerms_.data(), highTerms_.data()}, .kind = BatchKind::Density, .points = locations, .ints = densities.data()});
}

}  // namespace games::voxel
