#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` (local units) centred on `center`; it turns and scales with its object. A size of
// zero on an axis makes a flat box that rays and presses still find; a negative or infinite size
// makes no shape (logged).
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{size}; }
    glm::vec3 LocalCenter() const override { return center; }
    Bounds LocalBounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convex) const override;
};

}  // namespace platform
