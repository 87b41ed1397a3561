#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace platform {

class Transform;

// Where a body stands in the world's xy plane: a position in scene units and a turn about z in
// radians.
struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
};

bool IsFinite(const Pose2D& pose);
// Bit for bit, so a pose that is not finite equals itself.
bool SamePose(const Pose2D& a, const Pose2D& b);
// The transform's place in the plane; its scale does not turn it.
Pose2D PoseOf(const Transform& transform);
// Moves the transform to the pose, keeping its depth and its turns about x and y; returns the pose
// the transform reads afterwards.
Pose2D ShowPose(Transform& transform, const Pose2D& pose);
// True when the transform moved since `shown` was taken from it: `shown` becomes its new pose. A
// pose that is not finite is taken too, but logged (once, as it stays) and answered false, so the
// body stays where it was.
bool TakeMovedPose(const Transform& transform, Pose2D& shown, std::string_view owner);
// `t` of the way from `from` to `to`, turning the short way round.
Pose2D Blend(const Pose2D& from, const Pose2D& to, float t);

}  // namespace platform
