#pragma once

#include <optional>
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A line through its points (local units, shifted by `offset`), solid from both sides; it turns and
// scales with its object. It has two points or more: at first the segment from (-0.5, 0) to
// (0.5, 0). Points closer together than Box2D's linear slop join into one. It is one smooth chain:
// a body sliding or rolling along it does not catch at the joints. An adjacent point beyond an end
// (the neighbour of that end on a longer line) shapes the contacts at that end as the longer line
// would, so lines laid end to end with their neighbours as adjacent points act as one.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& Points() const { return points_; }
    // Fewer than two points, or one that is not finite, is refused with an error line and the line
    // stays as it was.
    void SetPoints(std::vector<glm::vec2> points);
    // The point before the first (and after the last); none: the line ends there.
    const std::optional<glm::vec2>& AdjacentStartPoint() const { return adjacentStart_; }
    const std::optional<glm::vec2>& AdjacentEndPoint() const { return adjacentEnd_; }
    // A point that is not finite is refused with an error line.
    void SetAdjacentStartPoint(std::optional<glm::vec2> point);
    void SetAdjacentEndPoint(std::optional<glm::vec2> point);

    Bounds2D Bounds() const override;
    // A line has no inside: no point lies in it.
    bool OverlapPoint(glm::vec2 /*point*/) const override { return false; }

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec2(0.0f), 0.0f, revision_}; }
    void AddShapes(ShapeBuilder2D& shapes) const override;

private:
    bool AcceptsAdjacent(const std::optional<glm::vec2>& point, const char* operation) const;

    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    std::optional<glm::vec2> adjacentStart_;
    std::optional<glm::vec2> adjacentEnd_;
    uint64_t revision_ = 0;  // counts the changes of the points and the adjacent points
};

}  // namespace platform
