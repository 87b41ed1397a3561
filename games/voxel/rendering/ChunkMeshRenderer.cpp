#include "games/voxel/rendering/ChunkMeshRenderer.h"

#include <cmath>

#include "games/voxel/rendering/ChunkShaders.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

bool ChunkMeshRenderer::LocalBounds(platform::Bounds& bounds) const {
    if (!MeshRenderer::LocalBounds(bounds)) return false;
    const float curvature = platform::Shader::GetGlobalFloat(ChunkShaders::kCurvature);
    if (curvature == 0.0f) return true;
    const float drop = std::copysign(ChunkShaders::kCurvatureReach, curvature);
    // The box and the box moved by the drop, together.
    const glm::vec3 moved = GetTransform().InverseTransformVector({0.0f, -drop, 0.0f});
    bounds.center += moved * 0.5f;
    bounds.extents += glm::abs(moved) * 0.5f;
    return true;
}

}  // namespace games::voxel
