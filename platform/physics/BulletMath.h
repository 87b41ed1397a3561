/*
 * Converts vectors, quaternions and rigid transforms between glm and Bullet component by
 * component, without changing axes, handedness or scale.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// Scene values to Bullet's and back; both measure in scene units.
inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBt(glm::quat rotation, glm::vec3 position) { return btTransform(ToBt(rotation), ToBt(position)); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
// glm's constructor takes w first and Bullet's takes it last, so the argument order differs
// between the two directions.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace platform
