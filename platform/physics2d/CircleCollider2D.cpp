/*
 * Works out a circle's world centre and radius from the object's transform, and bases both the
 * bounds and the point test on them. The simulation gets the local offset and radius instead,
 * through the shape builder.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/util/EngineLog.h"

namespace platform {

glm::vec2 CircleCollider2D::WorldCenter() const { return glm::vec2(GetTransform().TransformPoint(glm::vec3(offset, 0.0f))); }

float CircleCollider2D::WorldRadius() const {
    const glm::vec3 scale = GetTransform().LossyScale();
    // Signs are dropped, so mirroring keeps the circle: radius 0.5 under scale (2, -3) gives 1.5.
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
    // Comparing squares needs no root, and equality keeps the edge inside.
    return away.x * away.x + away.y * away.y <= reach * reach;
}

void CircleCollider2D::AddShapes(ShapeBuilder2D& shapes) const {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Warning(fmt::format("CircleCollider2D on '{}': the radius {} is not above zero; the circle takes no part in physics",
                                       GetGameObject().Name(), radius));
        return;
    }
    shapes.AddCircle(offset, radius);
}

}  // namespace platform
