/*
 * Runs the shared life of a world scene, from raising the loading cover to putting the engine
 * settings back. EnableScene and DisableScene wrap the base controller's enable and disable steps.
 * CreateWorld awaits the load and then the mesh, whose progress reaches the cover through
 * OnCreateWorldMeshProgress, and StartGame fades that cover out. FirstPersonStart puts a given
 * creation routine between FreezePlayer and UnfreezePlayer and then calls RespawnPlayer. The
 * player and the cover may be unset; the steps that need them are then skipped.
 */
#include "games/voxel/worlds/WorldSceneController.h"

#include <algorithm>

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/meshing/ChunkCollider.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/world/World.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Stopwatch.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace games::voxel {

void WorldSceneController::OnCreateWorldMeshProgress(float progress) {
    if (_loadingScreen) _loadingScreen->UpdateProgress(progress);
}

std::string WorldSceneController::FilterSupportedLanguage(const std::string& languageCode) {
    const gamesframework::Language& language = gamesframework::Language::FromString(languageCode);
    // With the default list, which holds just English, the code of any other language falls
    // through to the English text below.
    const auto supported =
        std::find_if(_supportedLanguages.begin(), _supportedLanguages.end(),
                     [&](gamesframework::Language::LanguageEnum entry) { return static_cast<int>(entry) == language.Identifier(); });
    return supported != _supportedLanguages.end() ? gamesframework::Language::FromInt(static_cast<int>(*supported)).ToString()
                                                  : gamesframework::Language::English.ToString();
}

void WorldSceneController::RespawnPlayer() {
    // The type needs its qualifier because inside this class the plain name WorldData finds the
    // accessor.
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
    // The first call fetches the action and the second runs it, so it is tested for being empty in
    // between. It runs ahead of the base disable step and the restored settings.
    if (fireDisableAction && OnDisableAction()) OnDisableAction()();
    BaseWorldController::OnDisable();
    ChunkRenderer::Free();
    ChunkCollider::Free();
    settings_.RestoreMultiTouch();
    settings_.RestoreQuality();
}

platform::Routine WorldSceneController::CreateWorld() {
    platform::Stopwatch stopwatch = platform::Stopwatch::StartNew();
    co_await LoadWorld();
    co_await CreateWorldMesh(1.0f);
    // The time spans both awaited routines, including the time they spend suspended.
    stopwatch.Stop();
    SetLoadingTime(static_cast<int>(stopwatch.ElapsedMilliseconds()));
    StartGame();
}

void WorldSceneController::FreezePlayer() {
    if (!_player) return;
    platform::GameObject& player = _player->GetGameObject();
    if (auto* body = player.GetComponent<platform::Rigidbody>()) body->Sleep();
    if (auto* collider = player.GetComponent<platform::Collider>()) collider->SetEnabled(false);
    // A controller without its collider cannot move it.
    if (auto* controller = player.GetComponent<FirstPersonController>()) controller->SetEnabled(false);
}

// Earlier states are not remembered: the collider and controller end up enabled even if they were
// off before FreezePlayer.
void WorldSceneController::UnfreezePlayer() {
    if (!_player) return;
    platform::GameObject& player = _player->GetGameObject();
    if (auto* body = player.GetComponent<platform::Rigidbody>()) body->WakeUp();
    if (auto* collider = player.GetComponent<platform::Collider>()) collider->SetEnabled(true);
    if (auto* controller = player.GetComponent<FirstPersonController>()) controller->SetEnabled(true);
}

void WorldSceneController::PlacePlayer(glm::vec3 position, glm::vec3 orientation) {
    if (!_player) return;
    if (auto* controller = _player->GetGameObject().GetComponent<FirstPersonController>()) {
        controller->ForceOrientation(orientation);
    } else {
        _player->SetEulerAngles(orientation);
    }
    _player->SetPosition(position);
}

void WorldSceneController::StartGame() {
    // The fade runs as a coroutine on the cover, so this returns without waiting out its 0.5 s.
    if (_loadingScreen) _loadingScreen->StartCoroutine(_loadingScreen->Fadeout(LoadingScreenFadeTime));
}

// Both parameters are taken by value so that they live in the coroutine's frame across the waits;
// references could dangle once the caller has returned.
platform::Routine WorldSceneController::FirstPersonStart(platform::Ref<CharacterSkills> character,
                                                         std::function<platform::Routine()> createWorld) {
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await platform::WaitForSeconds{1.0f};
    if (character && GetWorld()) character->Init(*GetWorld());
    FreezePlayer();
    co_await createWorld();
    // The world is fetched again here because `createWorld` has run since the check above.
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    UnfreezePlayer();
    RespawnPlayer();
    settings_.EnableMultiTouch();
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

}  // namespace games::voxel
