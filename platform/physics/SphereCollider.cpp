/*
 * Derives the Bullet ball and the local bounds from the same largest scale, so the two agree in
 * size.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ShapeScale.h"
#include "platform/util/EngineLog.h"

namespace platform {

Bounds SphereCollider::LocalBounds() const {
    return Bounds{center, ShapeScale::RoundReach(std::abs(radius), GetTransform().LossyScale(), glm::vec3(1.0f))};
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale, bool /*convex*/) const {
    // Written as a negated comparison so that NaN is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Warning(fmt::format("SphereCollider on '{}': the radius {} is not above zero; the ball takes no part in physics",
                                       GetGameObject().Name(), radius));
        return nullptr;
    }
    const float reach = radius * ShapeScale::Largest(scale, glm::vec3(1.0f));
    // A scale of zero, or a product that overflows, gives no shape either, but without a warning,
    // since the radius itself is valid.
    if (!(reach > 0.0f) || !std::isfinite(reach)) return nullptr;
    return std::make_unique<btSphereShape>(reach);
}

}  // namespace platform
