#pragma once

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box: its centre and half its size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds MinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    // The box around this one after an affine map: each axis of the map adds its reach to the extents.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::vec3 newCenter(matrix * glm::vec4(center, 1.0f));
        const glm::mat3 linear(matrix);
        const glm::vec3 reach = glm::abs(linear[0]) * extents.x + glm::abs(linear[1]) * extents.y + glm::abs(linear[2]) * extents.z;
        return {newCenter, reach};
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
