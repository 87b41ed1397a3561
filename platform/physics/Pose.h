#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Transform;

// Where a body or a shape stands: a world position and rotation (no scale).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static Pose Of(const Transform& transform);
    bool IsFinite() const;
    // Bit for bit, so a pose that is not finite equals itself.
    bool Same(const Pose& other) const;
    // True when the transform moved since `shown` was taken from it: `shown` becomes its new pose. A
    // pose that is not finite is taken too, but logged (once, as it stays) and answered false, so the
    // body stays where it was.
    static bool TakeMoved(const Transform& transform, Pose& shown, std::string_view owner);
};

}  // namespace platform
