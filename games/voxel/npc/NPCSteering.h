#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RaycastHit.h"

namespace platform {
class Transform;
}

namespace games::voxel {

// The steering that the moving behaviours share: rays that leave out the NPC's own colliders, the
// turn away from an obstacle ahead, and yaw-only rotations.
class NPCSteering {
public:
    NPCSteering() = delete;

    // The nearest hit along the ray within maxDistance, leaving out colliders of the tree `self` stands
    // in (its ancestors and itself): a ray cast from inside the NPC's own capsule does not see it.
    static bool RaycastFrom(const platform::Transform& self, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                            platform::RaycastHit& hit);

    // A ray along the body's forward direction from its local point `lineOfSight` moved sideways by
    // xOffset, `distance` long; on a hit at d with normal n, the heading to turn to is
    // (n.x + n.z) × (distance − d) × 20 degrees, else 0.
    static bool ForwardRayCast(const platform::Transform& body, glm::vec3 lineOfSight, float xOffset, float distance,
                               float& angleDirection);
    // The three forward rays, shifted by +radius, −radius and 0, in that order until one hits.
    static bool ObstacleAhead(const platform::Transform& body, glm::vec3 lineOfSight, float radius, float distance, float& angleDirection);

    // The rotation of `degrees` about the vertical axis.
    static glm::quat Yaw(float degrees);
    // The heading of the body in degrees about the vertical axis.
    static float YawOf(const platform::Transform& body);
    // The yaw-only rotation that faces along `direction` (pitch and roll dropped); `fallback` when the
    // direction has no horizontal part.
    static glm::quat FacingYaw(glm::vec3 direction, glm::quat fallback);
    // Turns the body from its rotation toward `target` by spherical interpolation with factor t.
    static void TurnTowards(platform::Transform& body, glm::quat target, float t);
};

}  // namespace games::voxel
