#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

glm::vec2 CircleCollider2D::WorldCenter() const { return glm::vec2(GetTransform().TransformPoint(glm::vec3(offset, 0.0f))); }

float CircleCollider2D::WorldRadius() const {
    const glm::vec3 scale = GetTransform().LossyScale();
    return std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
}

Bounds2D CircleCollider2D::Bounds() const {
    const glm::vec2 center = WorldCenter();
    const glm::vec2 reach(WorldRadius());
    return Bounds2D{center - reach, center + reach};
}

bool CircleCollider2D::OverlapPoint(glm::vec2 point) const {
    const glm::vec2 away = point - WorldCenter();
    const float reach = WorldRadius();
    return away.x * away.x + away.y * away.y <= reach * reach;
}

}  // namespace platform
