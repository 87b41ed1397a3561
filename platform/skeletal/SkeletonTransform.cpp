/*
 * Composes placements down a hierarchy and hands a finished one to an engine transform.
 */
#include "platform/skeletal/SkeletonTransform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/Transform.h"

namespace platform {

SkeletonTransform SkeletonTransform::Compose(const SkeletonTransform& parent, const SkeletonTransform& local) {
    const float radians = glm::radians(parent.angle);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // The parent's scale applies before its rotation, along its own axes. With a parent at (10,
    // 0), angle 90 and scale (2, 1), a child at (3, 0) has the offset (6, 0), which turns to (0,
    // 6) and lands at (10, 6).
    const glm::vec2 offset = parent.scale * local.position;
    SkeletonTransform world;
    world.position = parent.position + glm::vec2(cosine * offset.x - sine * offset.y, sine * offset.x + cosine * offset.y);
    world.angle = parent.angle + local.angle;
    world.scale = parent.scale * local.scale;
    return world;
}

void SkeletonTransform::PlaceLocal(Transform& transform, float unitsPerPixel) const {
    transform.SetLocalPosition(glm::vec3(position * unitsPerPixel, 0.0f));
    transform.SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
    transform.SetLocalScale(glm::vec3(scale, 1.0f));
}

}  // namespace platform
