/*
 * Grows a chunk's culling box in its local space to cover where the bend can move its vertices.
 */
#include "games/voxel/rendering/ChunkMeshRenderer.h"

#include <cmath>

#include "games/voxel/rendering/ChunkShaders.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

bool ChunkMeshRenderer::LocalBounds(platform::Bounds& bounds) const {
    if (!MeshRenderer::LocalBounds(bounds)) return false;
    ReachOfTheBend(bounds, GetTransform());
    return true;
}

void ChunkMeshRenderer::ReachOfTheBend(platform::Bounds& bounds, const platform::Transform& transform) {
    const float curvature = platform::Shader::GetGlobalFloat(ChunkShaders::kCurvature);
    if (curvature == 0.0f) return;
    // Only the curvature's sign counts here; the size is the full reach.
    const float drop = std::copysign(ChunkShaders::kCurvatureReach, curvature);
    // The box and the box moved by the drop, together.
    const glm::vec3 moved = transform.InverseTransformVector({0.0f, -drop, 0.0f});
    // With a move of -360 in y, a box from 0 to 16 gets centre -172 and extent 188, so it spans
    // -360 to 16.
    bounds.center += moved * 0.5f;
    bounds.extents += glm::abs(moved) * 0.5f;
}

}  // namespace games::voxel
