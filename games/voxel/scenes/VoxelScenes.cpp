/*
 * Passes one engine through four registrations, starting with the content, the source of the world
 * list, sprites and clips that the scene builders use.
 */
#include "games/voxel/scenes/VoxelScenes.h"

#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/scenes/VoxelEditorScene.h"
#include "games/voxel/scenes/VoxelSelectionScene.h"
#include "games/voxel/scenes/VoxelWorldScenes.h"

namespace games::voxel {

void RegisterVoxelScenes(platform::Engine& engine) {
    VoxelContent::Register(engine);
    RegisterVoxelSelectionScenes(engine);
    RegisterVoxelWorldScenes(engine);
    RegisterVoxelEditorScene(engine);
}

}  // namespace games::voxel
