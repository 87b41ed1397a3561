/*
 * Sets and clears the coloring state that ChunkRenderer holds as a class, not per scene. Because
 * that state outlives the scene that set it, each set-up needs a matching reset.
 */
#include "games/voxel/worlds/ColoringMesherSetup.h"

#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"

namespace games::voxel {

void SetUpColoringMesher(std::shared_ptr<const VoxelColoringColorNumberData> drawing, bool editor) {
    ChunkRenderer::SetIsVoxelColoring(true);
    ChunkRenderer::SetIsVoxelColoringEditor(editor);
    ChunkRenderer::SetColoringConfiguration(std::move(drawing));
}

void ResetColoringMesher() {
    ChunkRenderer::SetIsVoxelColoring(false);
    ChunkRenderer::SetIsVoxelColoringEditor(false);
    ChunkRenderer::SetColoringConfiguration(nullptr);
}

}  // namespace games::voxel
