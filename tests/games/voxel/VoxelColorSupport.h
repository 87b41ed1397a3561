#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Color.h"

namespace games::voxel::testing {

// The red, green and blue of a drawn pixel within `tolerance` of the expected ones.
inline ::testing::AssertionResult Near(platform::Color actual, platform::Color expected, float tolerance = 3.0f / 255.0f) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") != (" << expected.r
                                                 << ", " << expected.g << ", " << expected.b << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace games::voxel::testing
