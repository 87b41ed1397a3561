#include "games/voxel/worlds/WorldSceneController.h"

#include "games/voxel/meshing/ChunkCollider.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/World.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace games::voxel {

void WorldSceneController::OnCreateWorldMeshProgress(float progress) {
    if (_loadingScreen) _loadingScreen->UpdateProgress(progress);
}

void WorldSceneController::RespawnPlayer() {
    const std::shared_ptr<const voxel::WorldData>& data = WorldData();
    if (!_player || !data) return;
    _player->SetEulerAngles(data->SpawnOrientation());
    _player->SetPosition(data->SpawnPosition());
}

void WorldSceneController::EnableScene() {
    BaseWorldController::OnEnable();
    if (_loadingScreen) _loadingScreen->GetGameObject().SetActive(true);
}

void WorldSceneController::DisableScene(bool fireDisableAction) {
    if (fireDisableAction && OnDisableAction()) OnDisableAction()();
    BaseWorldController::OnDisable();
    ChunkRenderer::Free();
    ChunkCollider::Free();
    settings_.RestoreMultiTouch();
    settings_.RestoreQuality();
}

platform::Routine WorldSceneController::CreateWorld() {
    co_await LoadWorld();
    co_await CreateWorldMesh(1.0f);
    StartGame();
}

void WorldSceneController::StartGame() {
    if (_loadingScreen) _loadingScreen->StartCoroutine(_loadingScreen->Fadeout(LoadingScreenFadeTime));
}

platform::Routine WorldSceneController::FirstPersonStart() {
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await platform::WaitForSeconds{1.0f};
    co_await CreateWorld();
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    RespawnPlayer();
    settings_.EnableMultiTouch();
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

}  // namespace games::voxel
