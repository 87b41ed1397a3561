#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A line through its points (local units, shifted by `offset`), solid from both sides; it turns and
// scales with its object. It has two points or more: at first the segment from (-0.5, 0) to
// (0.5, 0). Points closer together than Box2D's linear slop join into one.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& Points() const { return points_; }
    // Fewer than two points, or one that is not finite, is refused with an error line and the line
    // stays as it was.
    void SetPoints(std::vector<glm::vec2> points);

    Bounds2D Bounds() const override;
    // A line has no inside: no point lies in it.
    bool OverlapPoint(glm::vec2 /*point*/) const override { return false; }

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec2(0.0f), 0.0f, revision_}; }
    void AddShapes(ShapeBuilder2D& shapes) const override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    uint64_t revision_ = 0;  // counts the changes of the points
};

}  // namespace platform
