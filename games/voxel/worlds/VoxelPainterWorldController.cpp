#include "games/voxel/worlds/VoxelPainterWorldController.h"

#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/World.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/Transform.h"

namespace games::voxel {

void VoxelPainterWorldController::OnEnable() {
    colorConfiguration_ = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(WorldData());
    if (colorConfiguration_) _worldSize = colorConfiguration_->WorldSize();
    ChunkRenderer::SetColoringConfiguration(colorConfiguration_);
    ChunkRenderer::SetIsVoxelColoring(true);
    EnableScene();
    settings_.SetupQuality(AntiAliasing);
    DisableWorldCurvature();
}

void VoxelPainterWorldController::Start() { StartCoroutine(StartRoutine()); }

// Unlike the first-person coloring world, the mesher keeps the drawing.
void VoxelPainterWorldController::OnDisable() { DisableScene(false); }

platform::Routine VoxelPainterWorldController::StartRoutine() {
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    co_await platform::NextFrame();
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await CreateWorld();
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    settings_.EnableMultiTouch();
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

void VoxelPainterWorldController::StartGame() {
    platform::Transform& model = GetTransform();
    model.SetLocalScale(worldScale);
    if (platform::Transform* parent = worldParent.Get()) {
        model.SetParent(parent, true);
        if (colorConfiguration_) model.SetLocalPosition(colorConfiguration_->ModelPivot());
        parent->SetEulerAngles(worldRotation);
        parent->SetPosition(glm::vec3(0.0f));
    }
    if (platform::Transform* camera = gameCamera.Get(); camera && colorConfiguration_) {
        camera->SetPosition(colorConfiguration_->SpawnPosition());
        camera->SetEulerAngles(colorConfiguration_->SpawnOrientation());
    }
    WorldSceneController::StartGame();
}

}  // namespace games::voxel
