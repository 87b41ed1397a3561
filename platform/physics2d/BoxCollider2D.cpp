#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

Bounds2D BoxCollider2D::Bounds() const {
    const Transform& transform = GetTransform();
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 corners[4] = {offset - half, offset + glm::vec2(-half.x, half.y), offset + half, offset + glm::vec2(half.x, -half.y)};
    Bounds2D bounds;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 world(transform.TransformPoint(glm::vec3(corners[i], 0.0f)));
        bounds.min = i == 0 ? world : glm::min(bounds.min, world);
        bounds.max = i == 0 ? world : glm::max(bounds.max, world);
    }
    return bounds;
}

bool BoxCollider2D::OverlapPoint(glm::vec2 point) const {
    const Transform& transform = GetTransform();
    // Into the box's own units, at the object's depth; a box scaled to nothing holds no point.
    const glm::vec2 local = glm::vec2(transform.InverseTransformPoint(glm::vec3(point, transform.Position().z))) - offset;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace platform
