#pragma once

#include <optional>

#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace games::voxel {

class World;

// Water has no collision mesh, so rays of the physics world pass through it. This walks the ray
// through the world's cells instead and finds the first face where it enters water from outside
// water, within maxDistance: the hit's point lies exactly on that face, its distance is the one to
// that point, its normal faces the ray and it has no collider. The ray's direction must be of unit length.
std::optional<platform::RaycastHit> FindWaterSurface(const World& world, const platform::Ray& ray, float maxDistance);

}  // namespace games::voxel
