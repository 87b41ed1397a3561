#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball of `radius` (local units) around `center`; the largest of the object's scales scales the
// radius. A radius that is not above zero makes no shape (logged).
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec3(0.0f), radius}; }
    glm::vec3 LocalCenter() const override { return center; }
    Bounds LocalBounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convex) const override;
};

}  // namespace platform
