#include "games/voxel/worlds/VoxelPainterWorldController.h"

#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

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
    platform::Transform* parent = worldParent.Get();
    if (parent != nullptr) {
        model.SetParent(parent, true);
        if (blackFloor) blackFloor->SetParent(parent, true);
    }
    const glm::vec3 pivot = colorConfiguration_ ? colorConfiguration_->ModelPivot() : glm::vec3(0.0f);
    model.SetLocalPosition(pivot);
    if (parent != nullptr) {
        parent->SetEulerAngles(worldRotation);
        parent->SetPosition(glm::vec3(0.0f));
    }
    if (gameCamera && colorConfiguration_) gameCamera->GetTransform().SetPosition(colorConfiguration_->SpawnPosition());
    if (blackFloor) {
        // The halves in whole chunks.
        const Vector3i size = _worldSize;
        const auto blocks = [](int chunks) { return static_cast<float>(chunks * Chunk::Size); };
        blackFloor->SetLocalScale({blocks(size.x), blocks(size.z), 1.0f});
        blackFloor->SetLocalPosition({pivot.x + blocks(size.x / 2), pivot.y, pivot.z + blocks(size.z / 2)});
    }
    WorldSceneController::StartGame();
}

void VoxelPainterWorldController::ChangeCamera() {
    if (!gameCamera || !colorConfiguration_) return;
    gameCamera->GetTransform().SetPosition(colorConfiguration_->VictoryCameraPosition());
    gameCamera->GetTransform().SetEulerAngles(colorConfiguration_->VictoryCameraRotation());
}

void VoxelPainterWorldController::GoBackToInitialPosition() {
    if (!gameCamera || !colorConfiguration_) return;
    gameCamera->GetTransform().SetPosition(colorConfiguration_->SpawnPosition());
    gameCamera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void VoxelPainterWorldController::TurnOffGameControllers() {
    ShowPalette(false);
    if (replayButton) replayButton->GetGameObject().SetActive(true);
    StartCoroutine(TurnOffTouch());
}

void VoxelPainterWorldController::TurnOnGameControllers() {
    ShowPalette(true);
    if (voxelInput) voxelInput->SetActive(true);
    if (replayButton) replayButton->GetGameObject().SetActive(false);
}

void VoxelPainterWorldController::ShowPalette(bool shown) {
    if (!blockSelectionFade) return;
    blockSelectionFade->SetAlpha(shown ? 1.0f : 0.0f);
    blockSelectionFade->GetGameObject().SetActive(shown);
}

platform::Routine VoxelPainterWorldController::TurnOffTouch() {
    co_await platform::WaitForSeconds{TouchOffDelay};
    if (voxelInput) voxelInput->SetActive(false);
}

}  // namespace games::voxel
