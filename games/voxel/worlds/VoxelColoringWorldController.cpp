#include "games/voxel/worlds/VoxelColoringWorldController.h"

#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

void VoxelColoringWorldController::OnEnable() {
    SetupColoring();
    EnableScene();
    settings_.SetupQuality(0);
    DisableWorldCurvature();
}

void VoxelColoringWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelColoringWorldController::OnDisable() {
    DisableScene(true);
    ChunkRenderer::SetIsVoxelColoring(false);
}

void VoxelColoringWorldController::SetupColoring() {
    drawingConfiguration_ = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(WorldData());
    ChunkRenderer::SetIsVoxelColoring(true);
    ChunkRenderer::SetColoringConfiguration(drawingConfiguration_);
    if (drawingConfiguration_) _worldSize = drawingConfiguration_->WorldSize();
}

platform::Routine VoxelColoringWorldController::StartRoutine() {
    platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
    platform::Shader::EnableKeyword(ChunkShaders::kFogOff);
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    co_await platform::NextFrame();
    co_await FirstPersonStart();
}

}  // namespace games::voxel
