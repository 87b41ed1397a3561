#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace games::voxel {

// Ken Perlin's reference 3D simplex noise in its bit-table form, seeded by a text: the table T holds
// the seed's first eight UTF-16 code units. Every operation is single-precision and bit-identical to
// the reference on every machine. The noise keeps no working state, so one instance may serve any
// number of threads. The span forms give the same values as the single forms, several points at once.
class SimplexNoise3D {
public:
    // T[n] is the n-th UTF-16 code unit of the seed (UTF-8 here; an invalid byte reads as U+FFFD),
    // 0 where the seed is shorter.
    explicit SimplexNoise3D(std::string_view seed);

    const std::array<int32_t, 8>& T() const { return T_; }

    float Noise(float x, float y, float z) const;
    // out[n] = Noise(points[n]); throws std::invalid_argument when the sizes differ.
    void Noise(std::span<const glm::vec3> points, std::span<float> out) const;

    // The sum of `octaves` noise octaves at (x, y, z) / multiplier; 0 for fewer than one octave, and
    // for a multiplier of 0 (logged).
    float CoherentNoise(float x, float y, float z, int octaves, int multiplier, float amplitude, float lacunarity, float persistence) const;
    // out[n] = CoherentNoise(points[n], ...); throws std::invalid_argument when the sizes differ.
    void CoherentNoise(std::span<const glm::vec3> points, int octaves, int multiplier, float amplitude, float lacunarity, float persistence,
                       std::span<float> out) const;

    // Cave density 0..255 of a block position: two octaves at loc / 25.
    int GetDensity(glm::vec3 loc) const;
    // densities[n] = GetDensity(locations[n]); throws std::invalid_argument when the sizes differ.
    void GetDensity(std::span<const glm::vec3> locations, std::span<int> densities) const;

    // (int)n when n > 0, else (int)n - 1 (so 0 gives -1). The truncation saturates beyond the int
    // range and reads NaN as 0; the minus one wraps, as the reference's int arithmetic does.
    static int fastfloor(float n);

private:
    // False (logged) for a multiplier of 0.
    static bool CheckMultiplier(int multiplier);

    std::array<int32_t, 8> T_{};
    // Four times the low six bits of shuffle's first four terms (bits 0..3 of i, j, k) and of its
    // last four (bits 4..7), indexed by the three nibbles; the byte sum of the two is four times
    // the hash's low six bits.
    std::array<uint8_t, 4096> lowTerms_{};
    std::array<uint8_t, 4096> highTerms_{};
};

}  // namespace games::voxel
