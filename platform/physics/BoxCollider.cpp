#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// A flat box keeps this much of a thickness, so Bullet's convex tests stay well defined.
constexpr float kThinnestHalf = 1e-4f;
// Bullet's default rounding of a box's corners, less for small boxes.
constexpr float kMargin = 0.04f;

}  // namespace

Bounds BoxCollider::LocalBounds() const { return Bounds{center, glm::abs(size) * 0.5f}; }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale, bool /*convex*/) const {
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f) || !std::isfinite(size.x + size.y + size.z)) {
        EngineLog::Warning(
            fmt::format("BoxCollider on '{}': the size ({}, {}, {}) is negative or not finite; the box takes no part in physics",
                        GetGameObject().Name(), size.x, size.y, size.z));
        return nullptr;
    }
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    if (!std::isfinite(half.x + half.y + half.z) || std::max({half.x, half.y, half.z}) <= 0.0f) return nullptr;
    const glm::vec3 kept = glm::max(half, glm::vec3(kThinnestHalf));
    auto box = std::make_unique<btBoxShape>(ToBt(kept));
    box->setMargin(std::min(kMargin, std::min({kept.x, kept.y, kept.z}) * 0.5f));
    return box;
}

}  // namespace platform
