#include "platform/util/Random.h"

#include "platform/util/EngineLog.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

// PCG32 as published by M. E. O'Neill, with the fixed stream 54 of the reference demo.
constexpr uint64_t Multiplier = 6364136223846793005ull;
constexpr uint64_t Increment = (54ull << 1u) | 1u;

}  // namespace

Random::Random(uint32_t seed) { SetSeed(seed); }

void Random::SetSeed(uint32_t seed) {
    // The reference seeding: one step, add the seed, one more step.
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * Multiplier + Increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased, and rarely needs a second draw.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32u));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
        EngineLog::Error("Random.Range: bounds must be finite, got " + std::to_string(minInclusive) + " and " +
                         std::to_string(maxInclusive));
        return minInclusive;
    }
    // In double so that the widest float span cannot overflow; clamped against the last rounding step.
    const double t = Value();
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; the division is exact at both ends.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

int Random::Next(int maxExclusive) {
    if (maxExclusive < 0) {
        EngineLog::Error("Random.Next: maxExclusive must not be negative, got " + std::to_string(maxExclusive));
        return 0;
    }
    return Range(0, maxExclusive);
}

}  // namespace platform
