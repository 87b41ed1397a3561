/*
 * Runs one colour-by-number drawing from enable to disable: it builds the world, places it as a
 * model, counts down the unpainted blocks of each colour and switches to the victory view when
 * none are left. Painted blocks arrive through OnBlockChanged, which updates counts_ and, on the
 * last one, starts EndGame; the replay button leads to Restart, which undoes the painting and the
 * victory view. The session length is read from analyticsEvent_, so storedCounters_ has to be
 * saved before LogSessionEvent destroys that event. Visible jumps of camera and model happen under
 * a full fade or before the base class uncovers the scene.
 */
#include "games/voxel/worlds/VoxelPainterWorldController.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/ColoringBlockEdits.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/ColoringMesherSetup.h"
#include "games/voxel/worlds/ColoringSceneRoutines.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/utilities/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace games::voxel {
namespace {

constexpr const char* kVictorySound = "victory";
// glm takes w first, so this is the identity rotation.
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void VoxelPainterWorldController::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                            logger::TbLogger& logger, gamesframework::IBackButtonPresenter& backButtonPresenter,
                                            gamesframework::LocationProvider& locationProvider) {
    BaseWorldController::Construct(sceneManager, audioManager, logger, backButtonPresenter);
    locationProvider_ = &locationProvider;
}

void VoxelPainterWorldController::OnEnable() {
    // The cast gives null when there is no world data or it is of another kind. The scene still
    // starts then, with zero colours to count and with the camera moves skipped.
    colorConfiguration_ = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(WorldData());
    if (colorConfiguration_) _worldSize = colorConfiguration_->WorldSize();
    SetUpColoringMesher(colorConfiguration_, false);
    counts_.Reset(colorConfiguration_ ? static_cast<int>(colorConfiguration_->ColorNumberConfiguration().size()) : 0);
    EnableScene();
    settings_.SetupQuality(AntiAliasing);
    StartSessionEvent();
    if (analyticsEvent_) analyticsEvent_->SetLevelName(WorldId());
    if (VoxelPainterCharacterSkills* skills = character.Get()) {
        // From here each painted block reaches OnBlockChanged, until OnDisable unregisters this
        // listener.
        skills->RegisterBlockListener(*this);
        if (World* world = GetWorld()) skills->Init(*world);
    }
    if (platform::Button* button = replayButton.Get()) {
        // The listener holds a Ref and tests it, so a click that comes after this controller is
        // gone does nothing. The id is kept because OnDisable needs it to remove the listener.
        replayListener_ = button->OnClick().AddListener([self = platform::Ref<VoxelPainterWorldController>(this)] {
            if (self) self->ReplayGame();
        });
        button->GetGameObject().SetActive(false);
    }
    storedCounters_.BeginStretch();
    storedCounters_.SetFinished(false);
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) {
        provider->ResolveLanguage();
        provider->RegisterSupportedLocation(*this);
    }
    DisableWorldCurvature();
}

void VoxelPainterWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelPainterWorldController::OnDisable() {
    // Must come before LogSessionEvent, which drops the event; SessionTime would then return 0 and
    // the played time would be lost.
    storedCounters_.SaveAnalytics(SessionTime());
    DisableScene(false);
    ResetColoringMesher();
    if (VoxelPainterCharacterSkills* skills = character.Get()) skills->UnregisterBlockListener(*this);
    if (platform::Button* button = replayButton.Get()) button->OnClick().RemoveListener(replayListener_);
    LogSessionEvent();
    if (gamesframework::LocationProvider* provider = locationProvider_.Get()) provider->UnregisterSupportedLocation();
}

// A pause closes the session as OnDisable does, and a resume opens a new one. The new event gets a
// loading time of 0 because the world is already made, and it takes over whether the drawing
// counted as finished.
void VoxelPainterWorldController::OnApplicationPause(bool pause) {
    BaseWorldController::OnApplicationPause(pause);
    if (pause) {
        storedCounters_.SaveAnalytics(SessionTime());
        LogSessionEvent();
        return;
    }
    storedCounters_.BeginStretch();
    StartSessionEvent();
    if (!analyticsEvent_) return;
    analyticsEvent_->SetLevelName(ColoringStoredCounters::KeySuffix());
    analyticsEvent_->SetLoadingTime(0);
    analyticsEvent_->SetStartedComplete(storedCounters_.Finished());
}

void VoxelPainterWorldController::StartSessionEvent() {
    // Without a logger there is no event at all, so each use of analyticsEvent_ in this class
    // tests it for null first.
    if (logger_) analyticsEvent_ = std::make_unique<VoxelPainterGameSessionEvent>(*logger_);
}

void VoxelPainterWorldController::LogSessionEvent() {
    if (!analyticsEvent_) return;
    analyticsEvent_->Finish();
    analyticsEvent_->Log();
    // Dropping the event keeps it from being logged twice, for example when the scene is disabled
    // while the application is paused.
    analyticsEvent_.reset();
}

float VoxelPainterWorldController::SessionTime() const { return analyticsEvent_ ? analyticsEvent_->GetTime() : 0.0f; }

void VoxelPainterWorldController::SetLoadingTime(int milliseconds) {
    if (analyticsEvent_) analyticsEvent_->SetLoadingTime(milliseconds);
}

platform::Routine VoxelPainterWorldController::StartRoutine() {
    if (toolSelection) toolSelection->Init(colorConfiguration_);
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    co_await platform::NextFrame();
    // The back button stays hidden for as long as CreateWorld runs.
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    co_await CreateWorld();
    if (backButtonPresenter_) backButtonPresenter_->Show();
    // This is the same transform that StartGame scales and hangs under worldParent.
    if (World* world = GetWorld()) world->SetWorldTransform(&GetTransform());
    settings_.EnableMultiTouch();
    if (backButtonPresenter_) backButtonPresenter_->Show();
}

void VoxelPainterWorldController::StartGame() {
    // The counts have to be filled before SetProgress below checks them for completeness.
    SetTotalNumberOfNumberedBlocks();
    platform::Transform& model = GetTransform();
    model.SetLocalScale(worldScale);
    platform::Transform* parent = worldParent.Get();
    if (parent != nullptr) {
        model.SetParent(parent, true);
        if (blackFloor) blackFloor->SetParent(parent, true);
    }
    const glm::vec3 pivot = colorConfiguration_ ? colorConfiguration_->ModelPivot() : glm::vec3(0.0f);
    // The position is relative to worldParent, so the pivot decides which point of the model the
    // later spinning turns about.
    model.SetLocalPosition(pivot);
    if (parent != nullptr) {
        // Turned after the model and the floor are attached, so both turn with it.
        parent->SetEulerAngles(worldRotation);
        parent->SetPosition(glm::vec3(0.0f));
    }
    if (gameCamera && colorConfiguration_) gameCamera->GetTransform().SetPosition(colorConfiguration_->SpawnPosition());
    if (blackFloor) {
        // The halves in whole chunks.
        const Vector3i size = _worldSize;
        const auto blocks = [](int chunks) { return static_cast<float>(chunks * Chunk::Size); };
        // The plate lies in its own xy plane, so the world's depth z goes into its y scale. A
        // world of 5 by 4 chunks gives a plate 5 by 4 chunks large, moved from the pivot by 5 / 2
        // = 2 chunks in x and 4 / 2 = 2 in z, since the division is between integers.
        blackFloor->SetLocalScale({blocks(size.x), blocks(size.z), 1.0f});
        blackFloor->SetLocalPosition({pivot.x + blocks(size.x / 2), pivot.y, pivot.z + blocks(size.z / 2)});
    }
    // Runs before the base StartGame fades the cover, so a drawing that is already complete is
    // first seen in its victory view.
    SetProgress();
    StartCoroutine(StartFirstBlockAnimation());
    WorldSceneController::StartGame();
}

void VoxelPainterWorldController::SetTotalNumberOfNumberedBlocks() {
    // Adds to what the counts already hold, and only OnEnable resets them. Calling it twice on the
    // same unpainted blocks would count them twice.
    if (World* world = GetWorld(); world && logger_) counts_.AddNumberedBlocks(*world, *logger_);
}

void VoxelPainterWorldController::SetProgress() {
    VoxelColoringToolSelectionController* palette = toolSelection.Get();
    const bool complete = counts_.CheckCompleteness([palette](int index) {
        if (palette) palette->UpdateColorIconWithoutSound(index);
    });
    if (analyticsEvent_) analyticsEvent_->SetStartedComplete(complete);
    storedCounters_.SetFinished(complete);
    if (complete) SetEnd();
}

// The end for a drawing opened complete. Unlike EndGame it needs no fade of its own, plays no
// victory sound and logs no PainterFinishEvent, since nothing was finished in this session.
void VoxelPainterWorldController::SetEnd() {
    ChangeCamera();
    TurnOffGameControllers();
    StartRotation();
    if (audioManager_) audioManager_->StopBackgroundMusic();
}

void VoxelPainterWorldController::OnBlockChanged(BlockType type) {
    if (analyticsEvent_) analyticsEvent_->BlockChanged(gamesframework::EnumName(type));
    VoxelColoringToolSelectionController* palette = toolSelection.Get();
    // True when this block was the last of its colour. The palette then jumps to the first colour
    // with blocks left; the index is -1 when there is none, and the palette stays where it is.
    if (counts_.Painted(type)) {
        const int next = counts_.FindFirstIndexNotCompleted();
        if (next != -1 && palette) palette->GoToColorType(next);
    }
    const bool complete = counts_.CheckCompleteness([palette](int index) {
        if (palette) palette->UpdateColorIcon(index);
    });
    if (!complete) return;
    // Only the finish record depends on the logger; the victory view below starts without one too.
    if (logger_) {
        PainterFinishEvent finish(*logger_);
        storedCounters_.LogCompleteMinigame(finish, SessionTime());
    }
    StartCoroutine(EndGame());
}

void VoxelPainterWorldController::ChangeCamera() {
    if (!gameCamera || !colorConfiguration_) return;
    gameCamera->GetTransform().SetPosition(colorConfiguration_->VictoryCameraPosition());
    gameCamera->GetTransform().SetEulerAngles(colorConfiguration_->VictoryCameraRotation());
}

void VoxelPainterWorldController::GoBackToInitialPosition() {
    if (!gameCamera || !colorConfiguration_) return;
    gameCamera->GetTransform().SetPosition(colorConfiguration_->SpawnPosition());
    gameCamera->GetTransform().SetRotation(kUnturned);
}

void VoxelPainterWorldController::TurnOffGameControllers() {
    ShowPalette(false);
    if (replayButton) replayButton->GetGameObject().SetActive(true);
    // The handle is kept so that TurnOnGameControllers can cancel the wait.
    turnOffTouch_ = StartCoroutine(TurnOffTouch());
}

void VoxelPainterWorldController::TurnOnGameControllers() {
    // A replay within a second of the victory view would otherwise lose its touches.
    StopCoroutine(turnOffTouch_);
    ShowPalette(true);
    if (voxelInput) voxelInput->SetActive(true);
    if (replayButton) replayButton->GetGameObject().SetActive(false);
}

void VoxelPainterWorldController::ShowPalette(bool shown) {
    if (!blockSelectionFade) return;
    blockSelectionFade->SetAlpha(shown ? 1.0f : 0.0f);
    blockSelectionFade->GetGameObject().SetActive(shown);
}

void VoxelPainterWorldController::ResetColor() {
    if (World* world = GetWorld(); world && logger_) ColoringBlockEdits(*world, *logger_).ColorToNumber();
}

// rotate_ holds one handle, so a second start without StopRotation in between would leave the
// first spin running with no way to stop it.
void VoxelPainterWorldController::StartRotation() { rotate_ = StartCoroutine(RotateWorld(worldParent)); }

void VoxelPainterWorldController::StopRotation() {
    StopCoroutine(rotate_);
    rotate_ = {};
}

void VoxelPainterWorldController::ReplayGame() {
    // The replay is noted in the running session event; Restart goes on with that event and opens
    // no new one.
    if (analyticsEvent_) analyticsEvent_->GameReplayed();
    StartCoroutine(Restart());
}

platform::Routine VoxelPainterWorldController::StartFirstBlockAnimation() {
    if (toolSelection) toolSelection->FirstBlockSetup();
    co_await platform::NextFrame();
}

platform::Routine VoxelPainterWorldController::TurnOffTouch() {
    co_await platform::WaitForSeconds{TouchOffDelay};
    if (voxelInput) voxelInput->SetActive(false);
}

platform::Routine VoxelPainterWorldController::EndGame() {
    // The image is fully opaque once this returns, which hides the jump of model and camera until
    // the fade back at the end.
    co_await FadeColor(fadeToImage, 0.0f, 1.0f);
    TurnOffGameControllers();
    // Clears the tilt StartGame gave the parent, so that the spin starts from an unturned model.
    if (worldParent) worldParent->SetRotation(kUnturned);
    ChangeCamera();
    StartRotation();
    if (audioManager_) {
        audioManager_->Play(kVictorySound, false, 1.0f);
        audioManager_->StopBackgroundMusic();
    }
    co_await FadeColor(fadeToImage, 1.0f, 0.0f);
}

platform::Routine VoxelPainterWorldController::Restart() {
    co_await FadeColor(fadeToImage, 0.0f, 1.0f);
    // The session event keeps running through a replay, so the helpers are handed the time reached
    // so far.
    storedCounters_.ResetAnalyticsHelpers(SessionTime());
    // Has to come before SetTotalNumberOfNumberedBlocks below, which counts numbered blocks and
    // would find none of the painted ones.
    ResetColor();
    GoBackToInitialPosition();
    TurnOnGameControllers();
    // Stopped before the parent is set straight below; a spin still running would turn it away
    // again.
    StopRotation();
    SetTotalNumberOfNumberedBlocks();
    if (toolSelection) toolSelection->EnableAllColors();
    if (audioManager_) audioManager_->PlayBackgroundMusic();
    if (worldParent) {
        worldParent->SetRotation(kUnturned);
        worldParent->SetPosition(glm::vec3(0.0f));
    }
    co_await FadeColor(fadeToImage, 1.0f, 0.0f);
}

}  // namespace games::voxel
