#include "games/voxel/worlds/VoxelWorldController.h"

#include <algorithm>

#include "games/voxel/effects/PerformanceManager.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/World.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Stopwatch.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"

namespace games::voxel {

void VoxelWorldController::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                     logger::TbLogger& logger, gamesframework::IBackButtonPresenter& backButtonPresenter,
                                     gamesframework::LocationProvider& locationProvider) {
    BaseWorldController::Construct(sceneManager, audioManager, logger, backButtonPresenter);
    locationProvider_ = &locationProvider;
}

void VoxelWorldController::OnEnable() {
    EnableScene();
    if (audioManager_) audioManager_->SetAudioListenerActive(false);
    const platform::Color fogColor = WorldData() ? WorldData()->FogColor() : DefaultFogColor;
    SetupQuality(fogColor);
    if (platform::Camera* camera = _player ? _player->GetGameObject().GetComponent<platform::Camera>() : nullptr) {
        camera->backgroundColor = fogColor;
    }
    StartAnalyticsEvent();
    if (locationProvider_) {
        locationProvider_->ResolveLanguage();
        locationProvider_->RegisterSupportedLocation(*this);
    }
    EnableWorldCurvature();
}

void VoxelWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelWorldController::OnDisable() {
    DisableScene(true);
    if (audioManager_) audioManager_->SetAudioListenerActive(true);
    SendAnalyticsEvents();
    if (locationProvider_) locationProvider_->UnregisterSupportedLocation();
}

void VoxelWorldController::OnApplicationPause(bool pause) {
    BaseWorldController::OnApplicationPause(pause);
    if (pause) {
        SendAnalyticsEvents();
        return;
    }
    StartAnalyticsEvent();
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(0);
}

std::string VoxelWorldController::FilterSupportedLanguage(const std::string& languageCode) {
    const gamesframework::Language& language = gamesframework::Language::FromString(languageCode);
    const auto supported =
        std::find_if(_supportedLanguages.begin(), _supportedLanguages.end(),
                     [&](gamesframework::Language::LanguageEnum entry) { return static_cast<int>(entry) == language.Identifier(); });
    return supported != _supportedLanguages.end() ? gamesframework::Language::FromInt(static_cast<int>(*supported)).ToString()
                                                  : gamesframework::Language::English.ToString();
}

void VoxelWorldController::SetupQuality(platform::Color fogColor) {
    settings_.SetupQuality(0);
    if (_performanceManager) _performanceManager->SetFogColor(fogColor);
}

void VoxelWorldController::StartGame() {
    if (_performanceManager) _performanceManager->GetGameObject().SetActive(true);
    Invoke(&VoxelWorldController::StartFirstBlockAnimation, _blockListInitialDelay);
    WorldSceneController::StartGame();
}

void VoxelWorldController::StartFirstBlockAnimation() {
    if (_toolSelectionController) _toolSelectionController->FirstBlockSetup();
}

void VoxelWorldController::SendAnalyticsEvents() {
    if (!analyticsEvent_) return;
    if (_performanceManager) analyticsEvent_->SetFarClipPlane(_performanceManager->FarClipPlane());
    analyticsEvent_->SetWorldId(WorldId());
    analyticsEvent_->SetLevelName(WorldId());
    analyticsEvent_->Finish();
    analyticsEvent_->Log();
}

void VoxelWorldController::StartAnalyticsEvent() {
    if (logger_) analyticsEvent_ = std::make_unique<VovivOruzSessionEvent>(*logger_);
}

platform::Routine VoxelWorldController::StartRoutine() {
    co_await platform::NextFrame();
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await platform::WaitForSeconds{1.0f};
    co_await CreateWorld();
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    RespawnPlayer();
    settings_.EnableMultiTouch();
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

platform::Routine VoxelWorldController::CreateWorld() {
    platform::Stopwatch stopwatch = platform::Stopwatch::StartNew();
    co_await LoadWorld();
    co_await CreateWorldMesh(1.0f);
    stopwatch.Stop();
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(static_cast<int>(stopwatch.ElapsedMilliseconds()));
    StartGame();
}

}  // namespace games::voxel
