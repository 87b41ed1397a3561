/*
 * Extends the skinned model's culling box by the reach of the world's bend, and reports no box
 * when the base renderer has none.
 */
#include "games/voxel/rendering/NPCMeshRenderer.h"

#include "games/voxel/rendering/ChunkMeshRenderer.h"

namespace games::voxel {

bool NPCMeshRenderer::LocalBounds(platform::Bounds& bounds) const {
    if (!SkinnedMeshRenderer::LocalBounds(bounds)) return false;
    ChunkMeshRenderer::ReachOfTheBend(bounds, GetTransform());
    return true;
}

}  // namespace games::voxel
