#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `center`: a cylinder with half balls at its ends, `height` long in all (local
// units) along the object's axis `direction` (0 x, 1 y, 2 z), of `radius`. The scale of that axis
// scales the height, the larger of the two others the radius. A radius that is not above zero, a
// height that is not finite or a direction outside 0..2 makes no shape (logged).
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // A capsule shape of world size: `height` from end to end along the axis `direction`; null when
    // the values make none.
    static std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction);

protected:
    ShapeParameters Parameters() const override { return ShapeParameters{glm::vec3(0.0f), radius, height, direction}; }
    glm::vec3 LocalCenter() const override { return center; }
    Bounds LocalBounds() const override;
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale, bool convex) const override;

private:
    bool ValidDirection() const { return direction >= 0 && direction <= 2; }
};

}  // namespace platform
