/*
 * Runs a painting scene from set-up through victory to replay. Painted blocks arrive through
 * OnBlockChanged and update counts_; once all colours are complete, the result is logged and
 * EndGame shows the victory view, which Restart undoes. analyticsEvent_ is also the clock for
 * counters_, so its time has to be read before the event is finished and dropped. The event can be
 * null, and its users check for that.
 */
#include "games/voxel/worlds/VoxelColoringWorldController.h"

#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/character/VoxelColoringFirstPersonCharacterSkills.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/ColoringBlockEdits.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/ColoringCompletionEvent.h"
#include "games/voxel/worlds/ColoringMesherSetup.h"
#include "games/voxel/worlds/ColoringSceneRoutines.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace games::voxel {

glm::vec3 VoxelColoringWorldController::SpawnPosition{0.0f};
glm::vec3 VoxelColoringWorldController::SpawnOrientation{0.0f};

// A provisional size; SetupColoring resets the counts to the drawing's own number of colours.
VoxelColoringWorldController::VoxelColoringWorldController() { counts_.Reset(16); }

void VoxelColoringWorldController::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                             logger::TbLogger& logger, gamesframework::IBackButtonPresenter& backButtonPresenter,
                                             gamesframework::LocationProvider& locationProvider) {
    BaseWorldController::Construct(sceneManager, audioManager, logger, backButtonPresenter);
    locationProvider_ = &locationProvider;
}

void VoxelColoringWorldController::OnEnable() {
    // Must precede the spawn check below, because it loads the drawing's spawn pose. It also puts
    // the mesher in coloring mode before Start begins creating the world.
    SetupColoring();
    EnableScene();
    settings_.SetupQuality(0);
    // Exactly zero stands for "no spawn point given", and the player's position in the scene is
    // taken instead. The pose is static, so without a drawing a position from an earlier visit is
    // kept.
    if (SpawnPosition == glm::vec3(0.0f) && _player) {
        SpawnPosition = _player->Position();
        SpawnOrientation = glm::vec3(0.0f);
    }
    StartAnalyticsEvent(WorldId());
    if (VoxelColoringFirstPersonCharacterSkills* skills = character.Get()) {
        skills->RegisterBlockListener(*this);
        if (GetWorld()) skills->Init(*GetWorld());
        // The listener holds a reference that can be tested, not a bare this, so a call after the
        // controller is gone does nothing.
        respawnListener_ = skills->RespawnPlayer.AddListener([self = platform::Ref<VoxelColoringWorldController>(this)] {
            if (self) self->RespawnPlayer();
        });
    }
    if (platform::Button* button = replayButton.Get()) {
        replayListener_ = button->OnClick().AddListener([self = platform::Ref<VoxelColoringWorldController>(this)] {
            if (self) self->ReplayGame();
        });
        // Hidden during play; TurnOffGameControllers shows it with the victory view.
        button->GetGameObject().SetActive(false);
    }
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) {
        provider->ResolveLanguage();
        provider->RegisterSupportedLocation(*this);
    }
    DisableWorldCurvature();
}

void VoxelColoringWorldController::SetupColoring() {
    drawingConfiguration_ = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(WorldData());
    // Called even when the cast gave null, so the mesher does not keep a drawing from before. The
    // pointer is copied, as the member is still needed below.
    SetUpColoringMesher(drawingConfiguration_, false);
    if (!drawingConfiguration_) {
        if (logger_) logger_->LogError("[VoxelColoring] The chosen world is not a drawing: there is nothing to paint");
        counts_.Reset(0);
        // The palette, world size, spawn pose and victory camera are left as they were.
        return;
    }
    if (toolSelectionController) toolSelectionController->Init(drawingConfiguration_);
    _worldSize = drawingConfiguration_->WorldSize();
    counts_.Reset(static_cast<int>(drawingConfiguration_->ColorNumberConfiguration().size()));
    SpawnPosition = drawingConfiguration_->SpawnPosition();
    SpawnOrientation = drawingConfiguration_->SpawnOrientation();
    if (platform::GameObject* camera = endCamera.Get()) {
        camera->GetTransform().SetPosition(drawingConfiguration_->VictoryCameraPosition());
        camera->GetTransform().SetEulerAngles(drawingConfiguration_->VictoryCameraRotation());
    }
}

void VoxelColoringWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelColoringWorldController::OnDisable() {
    if (OnDisableAction()) OnDisableAction()();
    // Has to run before FinishAnalyticsEvent, after which SessionTime is 0. If a pause already
    // ended the stretch, the time is 0 here too, but the counters ignore the second report.
    counters_.SaveAnalytics(SessionTime());
    DisableScene(false);
    if (VoxelColoringFirstPersonCharacterSkills* skills = character.Get()) {
        skills->RespawnPlayer.RemoveListener(respawnListener_);
        skills->UnregisterBlockListener(*this);
    }
    respawnListener_ = 0;
    if (platform::Button* button = replayButton.Get()) button->OnClick().RemoveListener(replayListener_);
    replayListener_ = 0;
    FinishAnalyticsEvent();
    ResetColoringMesher();
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) provider->UnregisterSupportedLocation();
}

// A pause closes the stretch as the scene's end does, storing the counters first and then logging
// the event. A resume opens a new stretch with a new event, so time spent in the background is in
// neither.
void VoxelColoringWorldController::OnApplicationPause(bool pause) {
    BaseWorldController::OnApplicationPause(pause);
    if (pause) {
        counters_.SaveAnalytics(SessionTime());
        FinishAnalyticsEvent();
        return;
    }
    counters_.BeginStretch();
    StartAnalyticsEvent(ColoringStoredCounters::KeySuffix());
    if (analyticsEvent_) {
        // Nothing is loaded on a resume, so the new event reports 0.
        analyticsEvent_->SetLoadingTime(0);
        // Uses the result of the start-up check, which a replay sets back to false.
        analyticsEvent_->SetStartedComplete(counters_.Finished());
    }
}

void VoxelColoringWorldController::RespawnPlayer() { PlacePlayer(SpawnPosition, SpawnOrientation); }

// The request goes to the other mode's handler: flyMode here, jumpMode in FlyEnable.
void VoxelColoringWorldController::JumpEnable() {
    if (analyticsEvent_) analyticsEvent_->StopFlyTimer();
    if (flyMode) flyMode->JumpEnable();
}

void VoxelColoringWorldController::FlyEnable() {
    if (analyticsEvent_) analyticsEvent_->StartFlyTimer();
    if (jumpMode) jumpMode->FlyEnable();
}

void VoxelColoringWorldController::ReplayGame() {
    if (analyticsEvent_) analyticsEvent_->GameReplayed();
    StartCoroutine(Restart());
}

// Shows the victory view without logging a completion; CheckCompleteness does the logging on the
// normal path.
void VoxelColoringWorldController::ColoringEnded() { StartCoroutine(EndGame()); }

void VoxelColoringWorldController::OnBlockChanged(BlockType type) {
    if (analyticsEvent_) analyticsEvent_->BlockChanged(gamesframework::EnumName(type));
    if (counts_.Painted(type)) {
        // When Painted returns true, the palette moves to the first colour still open. -1 means
        // none is left, and the selection stays where it is.
        const int open = counts_.FindFirstIndexNotCompleted();
        if (open != -1 && toolSelectionController) toolSelectionController->GoToColorType(open);
    }
    CheckCompleteness();
}

void VoxelColoringWorldController::CheckCompleteness() {
    const bool complete = counts_.CheckCompleteness([this](int index) {
        if (toolSelectionController) toolSelectionController->UpdateColorIcon(index);
    });
    if (!complete) return;
    // Logged before the fade starts, so the fade is not part of the completion time. SetFinished
    // is not called here: that flag is for drawings already complete at start, and this stretch
    // must still be saved at the pause or the scene's end.
    LogCompleteMinigame();
    StartCoroutine(EndGame());
}

void VoxelColoringWorldController::LogCompleteMinigame() {
    if (!logger_) return;
    // A local event suffices, since the counters fill, finish and log it within the call.
    ColoringFinishEvent event(*logger_);
    counters_.LogCompleteMinigame(event, SessionTime());
}

void VoxelColoringWorldController::SetLoadingTime(int milliseconds) {
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(milliseconds);
}

void VoxelColoringWorldController::StartGame() {
    // Reads the live world, so the world must exist by now, and SetProgress below depends on these
    // counts.
    SetTotalNumberOfNumberedBlocks();
    if (WorldBoundingsAdjustment* walls = worldBoundings.Get()) {
        // The order is z, x, y: a world of 4 × 2 × 3 chunks passes 3, 4 and 2 chunk lengths.
        walls->AdjustBoundings(static_cast<float>(Chunk::Size * _worldSize.z), static_cast<float>(Chunk::Size * _worldSize.x),
                               static_cast<float>(Chunk::Size * _worldSize.y));
        walls->AdjustForceField(_worldSize);
    }
    // Must come before SetProgress, which may start the anchor spinning at once; the model has to
    // hang on it by then.
    SetupAnchor();
    WorldSceneController::StartGame();
    SetProgress();
    StartCoroutine(StartFirstBlockAnimation());
}

void VoxelColoringWorldController::SetTotalNumberOfNumberedBlocks() {
    // Runs on counts that were reset beforehand, by SetupColoring for a first start and by Restart
    // for a replay.
    if (World* world = GetWorld(); world && logger_) counts_.AddNumberedBlocks(*world, *logger_);
}

void VoxelColoringWorldController::SetupAnchor() {
    platform::Transform* anchor = worldAnchor.Get();
    if (anchor == nullptr) return;
    // Multiplying before halving keeps the middle of an odd number of chunks: with a Chunk::Size
    // of 16, 3 chunks give 24, whereas 16 * (3 / 2) would give 16. The anchor is placed before
    // anything is attached, so this move does not drag the model along.
    anchor->SetPosition({static_cast<float>(Chunk::Size * _worldSize.x / 2), 0.0f, static_cast<float>(Chunk::Size * _worldSize.z / 2)});
    GetTransform().SetParent(anchor, true);
    if (WorldBoundingsAdjustment* walls = worldBoundings.Get()) walls->GetTransform().SetParent(anchor, true);
}

void VoxelColoringWorldController::SetProgress() {
    const bool complete = counts_.CheckCompleteness([this](int index) {
        if (toolSelectionController) toolSelectionController->UpdateColorIconWithoutSound(index);
    });
    // Decides whether this visit counts: while the flag is set, SaveAnalytics stores nothing.
    counters_.SetFinished(complete);
    if (analyticsEvent_) analyticsEvent_->SetStartedComplete(complete);
    if (complete) SetEnd();
}

// The victory view without fades, victory sound or finish event, since nothing was completed in
// this visit. The music that StartRoutine began is stopped here.
void VoxelColoringWorldController::SetEnd() {
    ChangeCamera();
    TurnOffWorldBoundings();
    TurnOffGameControllers();
    StartRotating();
    if (audioManager_) audioManager_->StopBackgroundMusic();
}

void VoxelColoringWorldController::StartRotating() {
    // RotateWorld does not end by itself, so a spin still running would add to the new one and
    // turn the model at 70 degrees per second instead of 35.
    StopCoroutine(rotate_);
    rotate_ = StartCoroutine(RotateWorld(worldAnchor));
}

void VoxelColoringWorldController::ChangeCamera() {
    if (mainCamera) mainCamera->SetActive(false);
    if (endCamera) endCamera->SetActive(true);
}

void VoxelColoringWorldController::GoBackToFirstPersonCamera() {
    if (mainCamera) mainCamera->SetActive(true);
    if (endCamera) endCamera->SetActive(false);
}

void VoxelColoringWorldController::TurnOffWorldBoundings() {
    if (worldBoundings) worldBoundings->GetGameObject().SetActive(false);
}

void VoxelColoringWorldController::TurnOnWorldBoundings() {
    if (worldBoundings) worldBoundings->GetGameObject().SetActive(true);
}

// Controls and replay button trade places: hiding one shows the other. The palette's object is
// deactivated as well, while controllerCanvas just becomes transparent.
void VoxelColoringWorldController::TurnOffGameControllers() {
    if (platform::CanvasGroup* palette = blockSelectionFade.Get()) {
        palette->SetAlpha(0.0f);
        palette->GetGameObject().SetActive(false);
    }
    if (controllerCanvas) controllerCanvas->SetAlpha(0.0f);
    if (replayButton) replayButton->GetGameObject().SetActive(true);
}

void VoxelColoringWorldController::TurnOnGameControllers() {
    if (platform::CanvasGroup* palette = blockSelectionFade.Get()) {
        palette->SetAlpha(1.0f);
        palette->GetGameObject().SetActive(true);
    }
    if (controllerCanvas) controllerCanvas->SetAlpha(1.0f);
    if (replayButton) replayButton->GetGameObject().SetActive(false);
}

// Returns 0 when no event is running, as between a pause and the resume or when there is no
// logger.
float VoxelColoringWorldController::SessionTime() const { return analyticsEvent_ ? analyticsEvent_->GetTime() : 0.0f; }

void VoxelColoringWorldController::FinishAnalyticsEvent() {
    if (!analyticsEvent_) return;
    analyticsEvent_->Finish();
    analyticsEvent_->Log();
    // Dropping the event makes a second call return early, as when the scene is disabled while
    // paused.
    analyticsEvent_.reset();
}

void VoxelColoringWorldController::StartAnalyticsEvent(const std::string& levelName) {
    // Without a logger no event is created, and analyticsEvent_ keeps its current value.
    if (!logger_) return;
    analyticsEvent_ = std::make_unique<VoxelColoringGameSessionEvent>(*logger_);
    analyticsEvent_->SetLevelName(levelName);
}

platform::Routine VoxelColoringWorldController::StartRoutine() {
    // The two fog keywords are a pair, so one is turned off as the other is turned on.
    platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
    platform::Shader::EnableKeyword(ChunkShaders::kFogOff);
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    co_await platform::NextFrame();
    // World creation is passed as a callable, which leaves its timing to FirstPersonStart.
    co_await FirstPersonStart(character.Get(), [this] { return CreateWorld(); });
}

platform::Routine VoxelColoringWorldController::StartFirstBlockAnimation() {
    if (toolSelectionController) toolSelectionController->FirstBlockSetup();
    co_await platform::NextFrame();
}

platform::Routine VoxelColoringWorldController::EndGame() {
    // Waits for the cover to be opaque, so the camera change and the vanishing controls are not
    // seen. If the image is missing, FadeColor returns at once and the switch still happens.
    co_await FadeColor(fadeToImage, 0.0f, 1.0f);
    ChangeCamera();
    TurnOffWorldBoundings();
    TurnOffGameControllers();
    StartRotating();
    if (audioManager_) {
        audioManager_->Play(kVictorySound, false, 1.0f);
        audioManager_->StopBackgroundMusic();
    }
    co_await FadeColor(fadeToImage, 1.0f, 0.0f);
}

platform::Routine VoxelColoringWorldController::Restart() {
    co_await FadeColor(fadeToImage, 0.0f, 1.0f);
    // Taken after the fade, so the replay's time starts behind the cover. A reset at 90 s and a
    // completion at 150 s report 60 s.
    counters_.ResetAnalyticsHelpers(SessionTime());
    // The blocks must be restored before the recount below, which reads the live world and would
    // otherwise find the painted state.
    ResetColor();
    TurnOnWorldBoundings();
    GoBackToFirstPersonCamera();
    TurnOnGameControllers();
    // The spin has to stop before the anchor is set upright below, or the next frame would turn it
    // again.
    StopCoroutine(rotate_);
    rotate_ = {};
    // Clears the progress but keeps the number of colours, which is read before the reset takes
    // effect.
    counts_.Reset(counts_.ColourCount());
    SetTotalNumberOfNumberedBlocks();
    if (toolSelectionController) toolSelectionController->EnableAllColors();
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    // The identity quaternion, w first, brings the model back to its unturned position for play.
    if (worldAnchor) worldAnchor->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await FadeColor(fadeToImage, 1.0f, 0.0f);
}

void VoxelColoringWorldController::ResetColor() {
    World* world = GetWorld();
    const std::shared_ptr<const voxel::WorldData>& data = WorldData();
    // If any of these is missing, the world stays as painted and Restart carries on with it.
    if (world == nullptr || !data || !data->SerializedWorld() || !logger_) return;
    const std::string& file = data->SerializedWorld()->Text();
    // The file's text is handed over as raw bytes with an explicit length, so zero bytes inside it
    // do not cut it short.
    ColoringBlockEdits(*world, *logger_).RestoreFromWorldFile({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

}  // namespace games::voxel
