/*
 * Walks the ray from cell to cell through the unit grid: each turn crosses the nearest of three
 * pending boundaries, one per axis, and compares the block types before and after it. The first
 * step from another type into water gives the hit, and a crossing beyond the limit ends the
 * search. A ray that starts in water has to leave it before it can hit.
 */
#include "games/voxel/character/WaterSurfaceRay.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "games/voxel/world/World.h"

namespace games::voxel {

std::optional<platform::RaycastHit> FindWaterSurface(const World& world, const platform::Ray& ray, float maxDistance) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const glm::vec3 origin = ray.origin;
    const glm::vec3 direction = ray.direction;
    glm::ivec3 cell(glm::floor(origin));
    glm::ivec3 step(0);
    glm::vec3 nextCrossing(kNever);  // ray distance to the next cell boundary, per axis
    glm::vec3 crossingSpacing(kNever);
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) continue;
        step[axis] = direction[axis] > 0.0f ? 1 : -1;
        // Going up, the next boundary is the cell's far side; going down, it is the cell's own
        // coordinate. With origin 2.25 and direction -0.5 the boundary is 2, reached at distance
        // 0.5, and later ones follow every 2.
        const float boundary = static_cast<float>(cell[axis] + (step[axis] > 0 ? 1 : 0));
        nextCrossing[axis] = (boundary - origin[axis]) / direction[axis];
        crossingSpacing[axis] = 1.0f / std::abs(direction[axis]);
    }
    bool inWater = world.TypeAt(cell.x, cell.y, cell.z) == BlockType::Water;
    while (true) {
        int axis = 0;
        if (nextCrossing[1] < nextCrossing[axis]) axis = 1;
        if (nextCrossing[2] < nextCrossing[axis]) axis = 2;
        const float distance = nextCrossing[axis];
        if (!(distance <= maxDistance)) return std::nullopt;
        cell[axis] += step[axis];
        nextCrossing[axis] += crossingSpacing[axis];
        const bool water = world.TypeAt(cell.x, cell.y, cell.z) == BlockType::Water;
        if (water && !inWater) {
            platform::RaycastHit hit;
            hit.point = origin + direction * distance;
            // The crossed axis is set to the whole number so that rounding cannot leave the point
            // beside the face: entering cell 4 from above gives 5, from below 4.
            hit.point[axis] = static_cast<float>(cell[axis] + (step[axis] > 0 ? 0 : 1));
            hit.normal = glm::vec3(0.0f);
            hit.normal[axis] = static_cast<float>(-step[axis]);
            hit.distance = glm::length(hit.point - origin);
            return hit;
        }
        inWater = water;
    }
}

}  // namespace games::voxel
