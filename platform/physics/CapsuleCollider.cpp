/*
 * Turns a capsule's radius, end-to-end height and axis into a Bullet shape and a local bounding
 * box. MakeShape checks and logs the collider's own values, scales them to world size and passes
 * them to MakeCapsule, which checks again without logging because the scale can still spoil them.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ShapeScale.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// A mask of the two axes across the capsule: direction 1 gives (1, 0, 1). The direction indexes
// the vector, so it must be 0..2.
glm::vec3 OtherAxes(int direction) {
    glm::vec3 axes(1.0f);
    axes[direction] = 0.0f;
    return axes;
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeCapsule(float radius, float height, int direction) {
    // Written as a negated comparison so that a radius that is not a number fails too.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(height) || direction < 0 || direction > 2) return nullptr;
    // Radius 0.5 and height 2 leave a cylinder of 1; height 0.8 would leave less than nothing, so
    // it becomes 0, a plain ball.
    const float between = std::max(0.0f, std::abs(height) - 2.0f * radius);  // Bullet measures the cylinder only
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case 1:
            return std::make_unique<btCapsuleShape>(radius, between);
        default:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
    }
}

Bounds CapsuleCollider::LocalBounds() const {
    if (!ValidDirection()) return Bounds{center, glm::vec3(0.0f)};
    glm::vec3 reach = ShapeScale::RoundReach(std::abs(radius), GetTransform().LossyScale(), OtherAxes(direction));
    reach[direction] = std::max(reach[direction], std::abs(height) * 0.5f);
    return Bounds{center, reach};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale, bool /*convex*/) const {
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(height) || !ValidDirection()) {
        EngineLog::Warning(fmt::format(
            "CapsuleCollider on '{}': the radius {} must be above zero, the height {} finite and the direction {} in 0..2; the capsule "
            "takes no part in physics",
            GetGameObject().Name(), radius, height, direction));
        return nullptr;
    }
    const float worldRadius = radius * ShapeScale::Largest(scale, OtherAxes(direction));
    return MakeCapsule(worldRadius, height * std::abs(scale[direction]), direction);
}

}  // namespace platform
