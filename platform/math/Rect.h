#pragma once

#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle from its minimum corner (x, y) and its size. Contains and Overlaps treat
// it as half-open: the minimum edges belong to it, the maximum edges do not.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return Rect(xmin, ymin, xmax - xmin, ymax - ymin); }

    constexpr glm::vec2 Min() const { return {x, y}; }
    constexpr glm::vec2 Max() const { return {x + width, y + height}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool Contains(glm::vec2 point) const { return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height; }

    // True when the interiors share some area; rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
