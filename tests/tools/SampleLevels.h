#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace tools::testing {

// The largest absolute sample.
inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace tools::testing
