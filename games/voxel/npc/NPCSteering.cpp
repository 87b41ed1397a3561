/*
 * Offers ray tests for obstacles and turns about the vertical axis, and stores nothing between
 * calls. ObstacleAhead tries several ForwardRayCasts, each of which goes through RaycastFrom to
 * pass over the caster's own colliders. The yaw helpers share one convention: degrees from +z
 * towards +x.
 */
#include "games/voxel/npc/NPCSteering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace games::voxel {

namespace {

constexpr float kDegreesPerUnitOfReach = 20.0f;

// Own means that the collider sits on self or on one of its ancestors.
bool OfOwnTree(const platform::Transform& self, const platform::RaycastHit& hit) {
    const platform::Transform& owner = hit.collider->GetTransform();
    return &owner == &self || self.IsChildOf(owner);
}

}  // namespace

bool NPCSteering::RaycastFrom(const platform::Transform& self, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                              platform::RaycastHit& hit) {
    for (const platform::RaycastHit& found : platform::Physics::RaycastAll(origin, direction, maxDistance)) {
        if (OfOwnTree(self, found)) continue;
        hit = found;
        return true;
    }
    hit = {};
    return false;
}

bool NPCSteering::ForwardRayCast(const platform::Transform& body, glm::vec3 lineOfSight, float xOffset, float distance,
                                 float& angleDirection) {
    angleDirection = 0.0f;
    const glm::vec3 origin = body.TransformPoint(lineOfSight + glm::vec3(xOffset, 0.0f, 0.0f));
    platform::RaycastHit hit;
    if (!RaycastFrom(body, origin, body.Forward(), distance, hit)) return false;
    // The nearer the hit, the larger the angle: with a distance of 2 and a hit at 0.5, reach is
    // 1.5 * 20 = 30 degrees. A normal of (1, 0, 0) then gives 30 and (0, 0, -1) gives -30.
    const float reach = (distance - hit.distance) * kDegreesPerUnitOfReach;
    angleDirection = hit.normal.x * reach + hit.normal.z * reach;
    return true;
}

bool NPCSteering::ObstacleAhead(const platform::Transform& body, glm::vec3 lineOfSight, float radius, float distance,
                                float& angleDirection) {
    // Both sides are tried before the middle, and the first ray that hits decides the angle.
    for (const float xOffset : {radius, -radius, 0.0f}) {
        if (ForwardRayCast(body, lineOfSight, xOffset, distance, angleDirection)) return true;
    }
    return false;
}

glm::quat NPCSteering::Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

float NPCSteering::YawOf(const platform::Transform& body) {
    const glm::vec3 forward = body.Forward();
    return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::quat NPCSteering::FacingYaw(glm::vec3 direction, glm::quat fallback) {
    // A direction that is zero or points straight up has no yaw; atan2 would return 0 and turn the
    // body to +z.
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f) return fallback;
    return Yaw(glm::degrees(std::atan2(direction.x, direction.z)));
}

void NPCSteering::TurnTowards(platform::Transform& body, glm::quat target, float t) {
    // The clamp keeps a long frame from turning past the target, and normalizing stops rounding
    // errors from building up over many small turns.
    body.SetRotation(glm::normalize(glm::slerp(body.Rotation(), target, std::clamp(t, 0.0f, 1.0f))));
}

}  // namespace games::voxel
