#pragma once

#include <cstdint>

namespace platform {

// The engine's seeded uniform random source: PCG32 (XSH-RR) with integer range mapping of its own, so a
// seed gives the same sequence on every machine and in every build. Not thread-safe: one owner at a time.
class Random {
public:
    static constexpr uint32_t DefaultSeed = 20240601u;

    explicit Random(uint32_t seed);

    // Restarts the sequence that this seed gives.
    void SetSeed(uint32_t seed);

    // The next raw 32 bits of the generator.
    uint32_t NextUInt();

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);

    // Uniform float between the bounds, both included (in either order); a non-finite bound gives
    // minInclusive and an error log line.
    float Range(float minInclusive, float maxInclusive);

    // Uniform float in [0, 1], both ends included.
    float Value();

    // Uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0 (a negative bound is logged).
    int Next(int maxExclusive);

private:
    uint64_t state_ = 0;
};

}  // namespace platform
