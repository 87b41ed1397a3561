/*
 * Converts float vectors to integer ones by rounding, and gives the hash and text forms.
 */
#include "games/voxel/world/Vector3i.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace games::voxel {
namespace {

// Nearest integer, halves to even; beyond the int range it saturates, NaN gives 0.
int32_t RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    const double v = value;
    // Saturating comes before the final cast, because converting an out-of-range value to an
    // integer is undefined.
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded = fraction < 0.5 ? floor : floor + 1.0;
    // Exact halves go to the even neighbour: 2.5 has floor 2 and stays 2, while 1.5 has floor 1
    // and goes up to 2.
    if (fraction == 0.5 && std::fmod(floor, 2.0) == 0.0) rounded = floor;
    return static_cast<int32_t>(rounded);
}

}  // namespace

Vector3i::Vector3i(glm::vec3 vector) : x(RoundHalfToEven(vector.x)), y(RoundHalfToEven(vector.y)), z(RoundHalfToEven(vector.z)) {}

int32_t Vector3i::GetHashCode() const {
    const auto shiftedY = static_cast<int32_t>(static_cast<uint32_t>(y) << 2);
    return x ^ shiftedY ^ (z >> 2);
}

std::string Vector3i::ToString() const { return fmt::format("Vector3i({} {} {})", x, y, z); }

}  // namespace games::voxel
