#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Rotations in the engine's convention: left-handed, y up, +z forward, angles in degrees.
// Euler angles apply z first, then x, then y.
glm::quat Euler(glm::vec3 degrees);
glm::quat Euler(float x, float y, float z);
// Angles in [0, 360) that rebuild the rotation through Euler().
glm::vec3 EulerAngles(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// The rotation whose +z looks along forward and whose +y is as close to up as possible.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

}  // namespace platform
