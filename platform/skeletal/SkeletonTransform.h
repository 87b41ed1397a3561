#pragma once

#include <glm/vec2.hpp>

namespace platform {

class Transform;

// A bone's or an attachment's placement in skeleton pixels: a position, an angle (degrees,
// anticlockwise) and a scale along its own axes. A child's placement composes with its parent's
// without shear: the parent's scale stretches the child's offset and multiplies its scale, the
// angles add. So every placement is exactly a transform's position, z rotation and scale.
struct SkeletonTransform {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    glm::vec2 scale{1.0f};

    // The placement of `local` given in the space of `parent`.
    static SkeletonTransform Compose(const SkeletonTransform& parent, const SkeletonTransform& local);

    // Sets the transform's local pose to this placement, its position scaled by unitsPerPixel.
    void PlaceLocal(Transform& transform, float unitsPerPixel) const;
};

}  // namespace platform
