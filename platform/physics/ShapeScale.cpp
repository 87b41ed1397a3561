/*
 * Sizes radii by the largest marked scale, then divides by each axis's own scale to get local
 * extents.
 */
#include "platform/physics/ShapeScale.h"

#include <algorithm>
#include <cmath>

namespace platform::ShapeScale {

float Largest(glm::vec3 scale, glm::vec3 axes) {
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (axes[i] != 0.0f) largest = std::max(largest, std::abs(scale[i]));
    }
    return largest;
}

glm::vec3 RoundReach(float radius, glm::vec3 scale, glm::vec3 axes) {
    const float world = radius * Largest(scale, axes);
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float axisScale = std::abs(scale[i]);
        // Radius 0.5 at scale (2, 4, 1), all axes marked: world is 2, reach (1, 0.5, 2).
        reach[i] = axisScale > 0.0f ? world / axisScale : 0.0f;
    }
    return reach;
}

}  // namespace platform::ShapeScale
