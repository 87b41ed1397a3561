/*
 * Answers bounds and point queries for a rectangle straight from the object's transform, and
 * separately hands that rectangle to the shape builder for the simulation. Both queries read
 * `offset` and `size` at each call, so a changed value shows at once. Only the simulation path
 * refuses a bad size.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/util/EngineLog.h"

namespace platform {

Bounds2D BoxCollider2D::Bounds() const {
    const Transform& transform = GetTransform();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 corners[4] = {offset - half, offset + glm::vec2(-half.x, half.y), offset + half, offset + glm::vec2(half.x, -half.y)};
    Bounds2D bounds;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 world(transform.TransformPoint(glm::vec3(corners[i], 0.0f)));
        // The first corner seeds both ends; starting from the zero box would stretch the result to
        // the world's origin.
        bounds.min = i == 0 ? world : glm::min(bounds.min, world);
        bounds.max = i == 0 ? world : glm::max(bounds.max, world);
    }
    return bounds;
}

bool BoxCollider2D::OverlapPoint(glm::vec2 point) const {
    const Transform& transform = GetTransform();
    // Into the box's own units, at the object's depth; a box scaled to nothing holds no point.
    const glm::vec2 local = glm::vec2(transform.InverseTransformPoint(glm::vec3(point, transform.Position().z))) - offset;
    // A negative size still covers an area here: (-2, 1) gives half extents (1, 0.5).
    const glm::vec2 half = glm::abs(size) * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

void BoxCollider2D::AddShapes(ShapeBuilder2D& shapes) const {
    // The negated test also catches NaN, which fails every comparison; infinity passes it and
    // needs isfinite.
    if (!(size.x > 0.0f && size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        EngineLog::Warning(fmt::format("BoxCollider2D on '{}': the size ({}, {}) is not above zero; the box takes no part in physics",
                                       GetGameObject().Name(), size.x, size.y));
        return;
    }
    shapes.AddBox(offset, size);
}

}  // namespace platform
