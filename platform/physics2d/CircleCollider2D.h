#pragma once

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A circle of `radius` (local units) around `offset`; the larger of the object's x and y scales
// scales the radius. A radius that is not above zero makes no shape (logged).
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    glm::vec2 WorldCenter() const;
    float WorldRadius() const;

    Bounds2D Bounds() const override;
    bool OverlapPoint(glm::vec2 point) const override;

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec2(0.0f), radius}; }
    void AddShapes(ShapeBuilder2D& shapes) const override;
};

}  // namespace platform
