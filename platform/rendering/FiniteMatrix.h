#pragma once

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>

namespace platform {

// Whether no element of the matrix is NaN or infinite.
inline bool Finite(const glm::mat4& matrix) {
    return std::all_of(&matrix[0][0], &matrix[0][0] + 16, [](float v) { return std::isfinite(v); });
}

}  // namespace platform
