#pragma once

#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned box in the world's xy plane, edges included.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Center() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Extents() const { return (max - min) * 0.5f; }

    bool Contains(glm::vec2 point) const { return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y; }
    // True when the boxes share a point; boxes that only touch intersect.
    bool Intersects(const Bounds2D& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }

    friend bool operator==(const Bounds2D&, const Bounds2D&) = default;
};

}  // namespace platform
