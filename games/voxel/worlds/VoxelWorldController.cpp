/*
 * Runs the free-build world in first person: it sets up the view, makes the world and its NPCs in
 * one chain of coroutines and reports block edits and flying time to a session event. Start leads
 * through StartRoutine and FirstPersonStart to CreateWorld, which calls StartGame only after the
 * last mesh is done. The player's character feeds back through two channels, the block listener
 * and the respawn event, both connected in OnEnable and released in OnDisable. A pause sends the
 * session event and a resume begins a fresh one, so one visit can yield several records.
 */
#include "games/voxel/worlds/VoxelWorldController.h"

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/effects/PerformanceManager.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/World.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/device/LowEndDeviceChecker.h"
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
    // Off for as long as this scene is enabled; OnDisable turns it on again.
    if (audioManager_) audioManager_->SetAudioListenerActive(false);
    // Fog and camera background get the same colour, so that distant blocks fade into the sky
    // without a visible edge.
    const platform::Color fogColor = WorldData() ? WorldData()->FogColor() : DefaultFogColor;
    SetupQuality(fogColor);
    if (platform::Camera* camera = _player ? _player->GetGameObject().GetComponent<platform::Camera>() : nullptr) {
        camera->backgroundColor = fogColor;
    }
    StartAnalyticsEvent();
    if (CharacterSkills* character = _character.Get(); character && GetWorld()) {
        character->Init(*GetWorld());
        // The id is kept for OnDisable, and the Ref test makes a late event harmless once this
        // controller is gone.
        respawnListener_ = character->RespawnPlayer.AddListener([self = platform::Ref<VoxelWorldController>(this)] {
            if (self) self->RespawnPlayer();
        });
        character->RegisterBlockListener(*this);
    }
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) {
        provider->ResolveLanguage();
        provider->RegisterSupportedLocation(*this);
    }
    EnableWorldCurvature();
}

void VoxelWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelWorldController::OnDisable() {
    DisableScene(true);
    if (audioManager_) audioManager_->SetAudioListenerActive(true);
    if (CharacterSkills* character = _character.Get()) {
        character->UnregisterBlockListener(*this);
        character->RespawnPlayer.RemoveListener(respawnListener_);
        respawnListener_ = 0;
    }
    SendAnalyticsEvents();
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) provider->UnregisterSupportedLocation();
}

void VoxelWorldController::OnApplicationPause(bool pause) {
    BaseWorldController::OnApplicationPause(pause);
    if (pause) {
        SendAnalyticsEvents();
        return;
    }
    StartAnalyticsEvent();
    // The world is already there after a resume, so the new event has no loading to report.
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(0);
}

void VoxelWorldController::RespawnPlayer() {
    if (const std::shared_ptr<const voxel::WorldData>& data = WorldData()) PlacePlayer(data->SpawnPosition(), data->SpawnOrientation());
}

void VoxelWorldController::FlyEnable() {
    if (analyticsEvent_) analyticsEvent_->StartFlyTimer();
    // The call goes to the jump handler, the one for the mode being left; JumpEnable mirrors this
    // with the fly handler. The timer runs between the two calls.
    if (_jumpMode) _jumpMode->FlyEnable();
}

void VoxelWorldController::JumpEnable() {
    if (analyticsEvent_) analyticsEvent_->StopFlyTimer();
    if (_flyMode) _flyMode->JumpEnable();
}

void VoxelWorldController::OnBlockCreated(BlockType type) {
    if (analyticsEvent_) analyticsEvent_->BlockAdded(gamesframework::EnumName(type));
}

void VoxelWorldController::OnBlockRemoved(BlockType type) {
    if (analyticsEvent_) analyticsEvent_->BlockRemoved(gamesframework::EnumName(type));
}

// The tests run left to right, so the world data is asked for NPCs only when it exists.
bool VoxelWorldController::HasNPCs() const { return _npcFactory && WorldData() && WorldData()->HasNPCs(); }

void VoxelWorldController::SetupQuality(platform::Color fogColor) {
    settings_.SetupQuality(0);
    if (_performanceManager) _performanceManager->SetFogColor(fogColor);
}

void VoxelWorldController::StartGame() {
    // Activated only now, so the guard does not react to the slow frames while the world is being
    // made.
    if (_performanceManager) _performanceManager->GetGameObject().SetActive(true);
    // The delay gives the cover time to fade before the palette's greeting plays.
    Invoke(&VoxelWorldController::StartFirstBlockAnimation, _blockListInitialDelay);
    WorldSceneController::StartGame();
}

void VoxelWorldController::StartFirstBlockAnimation() {
    if (_toolSelectionController) _toolSelectionController->FirstBlockSetup();
}

void VoxelWorldController::SendAnalyticsEvents() {
    if (!analyticsEvent_) return;
    // The view distance is read at the moment of sending, so the record holds the value the guard
    // has reached by then. Everything must be set before Finish and Log.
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
    // World creation is passed as a function, so FirstPersonStart decides when it begins.
    // Capturing this is fine because the routine runs on this controller.
    co_await FirstPersonStart(_character.Get(), [this] { return CreateWorld(); });
}

platform::Routine VoxelWorldController::CreateWorld() {
    platform::Stopwatch stopwatch = platform::Stopwatch::StartNew();
    co_await LoadWorld();
    // Decided once, because both the mesh's share of the progress and the NPC step depend on it.
    // Without a logger the device check cannot run and the world gets no NPCs.
    const bool withNPCs = logger_ && !gamesframework::LowEndDeviceChecker::IsLowEnd(*logger_) && HasNPCs();
    // With NPCs the mesh fills the progress from 0 to 0.75 and CreateNPCs adds the remaining 0.25;
    // without them the mesh alone goes to 1.
    co_await CreateWorldMesh(withNPCs ? NPCMeshProgress : 1.0f);
    if (withNPCs) co_await CreateNPCs();
    stopwatch.Stop();
    // The time covers loading, meshing and NPCs, in milliseconds, but not StartGame.
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(static_cast<int>(stopwatch.ElapsedMilliseconds()));
    StartGame();
}

platform::Routine VoxelWorldController::CreateNPCs() {
    co_await platform::NextFrame();
    World* world = GetWorld();
    if (!world || !_npcFactory) co_return;
    // The last two numbers are the start and the span of the NPC progress, 0.75 and 0.25, which
    // together end at 1. WorldData is used without a test because CreateWorld comes here only
    // after HasNPCs found it set.
    co_await _npcFactory->Create(*world, WorldData()->NPCs(), NPCMeshProgress, 1.0f - NPCMeshProgress,
                                 // The routine runs on this controller, so it ends with it.
                                 [this](float progress) { OnCreateWorldMeshProgress(progress); });
}

}  // namespace games::voxel
