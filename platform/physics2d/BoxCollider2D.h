#pragma once

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A rectangle of `size` (local units) centred on `offset`; it turns and scales with its object. A
// size that is not above zero on both axes makes no shape (logged).
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f, 1.0f};

    Bounds2D Bounds() const override;
    bool OverlapPoint(glm::vec2 point) const override;

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{size}; }
    void AddShapes(ShapeBuilder2D& shapes) const override;
};

}  // namespace platform
