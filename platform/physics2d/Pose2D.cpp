/*
 * Converts between a 3D transform and a pose in the xy plane, and detects when something other
 * than the simulation moved the transform. Detection compares exact bits with the last pose read,
 * so callers must keep the pose ShowPose returns, not the one they passed in.
 */
#include "platform/physics2d/Pose2D.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Smaller turns are what is left of rounding, not a turn of the body.
constexpr float kTurnTolerance = 1e-6f;

float AngleOf(const Transform& transform) {
    const glm::vec3 right = transform.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

}  // namespace

bool IsFinite(const Pose2D& pose) { return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.angle); }

// Zero and minus zero count as different here, unlike with ==.
bool SamePose(const Pose2D& a, const Pose2D& b) {
    static_assert(sizeof(Pose2D) == 3 * sizeof(float), "a pose is three floats with no padding");
    return std::memcmp(&a, &b, sizeof(Pose2D)) == 0;
}

Pose2D PoseOf(const Transform& transform) { return Pose2D{glm::vec2(transform.Position()), AngleOf(transform)}; }

Pose2D ShowPose(Transform& transform, const Pose2D& pose) {
    transform.SetPosition(glm::vec3(pose.position, transform.Position().z));
    // Box2D's angles grow past a turn; the transform keeps the turn that is left.
    const float turn = std::remainder(pose.angle - AngleOf(transform), glm::two_pi<float>());
    // The turn is multiplied on the left, so it is about the world's z and the tilt stays. Pose
    // angle 6.5 against a transform at 0.1 differs by 6.4, which leaves a turn of about 0.117.
    if (std::abs(turn) > kTurnTolerance) transform.SetRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * transform.Rotation());
    return PoseOf(transform);
}

bool TakeMovedPose(const Transform& transform, Pose2D& shown, std::string_view owner) {
    const Pose2D now = PoseOf(transform);
    if (SamePose(now, shown)) return false;
    shown = now;
    if (IsFinite(now)) return true;
    EngineLog::Error(std::string(owner) + " on '" + transform.GetGameObject().Name() +
                     "': the transform is not finite; the body stays where it was");
    return false;
}

Pose2D Blend(const Pose2D& from, const Pose2D& to, float t) {
    // From 3.0 to -3.0 the difference of -6.0 becomes about 0.283, so halfway is 3.14 rather than
    // 0.
    const float turn = std::remainder(to.angle - from.angle, glm::two_pi<float>());
    return Pose2D{from.position + (to.position - from.position) * t, from.angle + turn * t};
}

}  // namespace platform
