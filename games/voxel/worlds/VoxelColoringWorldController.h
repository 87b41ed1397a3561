#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/ColorNumberCounts.h"
#include "games/voxel/worlds/ColoringStoredCounters.h"
#include "games/voxel/worlds/VoxelColoringGameSessionEvent.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class LocationProvider;
}

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace games::voxel {

class FlyButtonHandler;
class JumpButtonHandler;
class VoxelColoringFirstPersonCharacterSkills;
class VoxelColoringToolSelectionController;
class WorldBoundingsAdjustment;

// The first-person colour-by-number world ("VoxelColoring"): the chosen drawing made behind the
// loading cover, walled in, with the player inside it painting numbered blocks with the palette's
// colours. Each colour finished is ticked off in the palette; the last one fades to the victory
// camera with the model spinning on its anchor and a replay button, which restores the drawing's
// first state. A drawing found complete at start opens in the victory view. One session event per
// stretch of play, one finish event per completion and two stored counters per drawing.
class VoxelColoringWorldController : public WorldSceneController, public IBlockListener {
public:
    static constexpr const char* kVictorySound = "victory";

    // Scene data. The player's object is _player; the loading cover _loadingScreen.
    platform::Ref<VoxelColoringFirstPersonCharacterSkills> character;
    platform::Ref<VoxelColoringToolSelectionController> toolSelectionController;
    platform::Ref<WorldBoundingsAdjustment> worldBoundings;
    platform::Ref<platform::Transform> worldAnchor;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Ref<platform::GameObject> endCamera;
    platform::Ref<platform::CanvasGroup> controllerCanvas;
    platform::Ref<platform::CanvasGroup> blockSelectionFade;
    platform::Ref<platform::Image> fadeToImage;
    platform::Ref<platform::Button> replayButton;
    platform::Ref<JumpButtonHandler> jumpMode;
    platform::Ref<FlyButtonHandler> flyMode;

    // The respawn pose, kept across scenes: the last drawing's.
    static glm::vec3 SpawnPosition;
    static glm::vec3 SpawnOrientation;

    VoxelColoringWorldController();

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                   gamesframework::IBackButtonPresenter& backButtonPresenter, gamesframework::LocationProvider& locationProvider);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool pause) override;

    // Orientation, then position, from the spawn pose.
    void RespawnPlayer() override;

    // The panels' switches: the fly time counts while flying.
    void JumpEnable();
    void FlyEnable();
    // The replay button: one more replay in the session event, then Restart.
    void ReplayGame();
    void ColoringEnded();

    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    // A block was painted with colour `type`.
    void OnBlockChanged(BlockType type) override;

    // The session event running now; null between a pause and the resume.
    VoxelColoringGameSessionEvent* AnalyticsEvent() const { return analyticsEvent_.get(); }
    const ColorNumberCounts& Counts() const { return counts_; }
    const ColoringStoredCounters& StoredCounters() const { return counters_; }
    bool Finished() const { return counters_.Finished(); }

protected:
    void SetLoadingTime(int milliseconds) override;
    // Counts, walls, anchor, the cover fading out, the progress check, the palette's first colour.
    void StartGame() override;

private:
    void SetupColoring();
    void SetTotalNumberOfNumberedBlocks();
    void SetupAnchor();
    // The colours found complete at start are ticked silently; all of them: the victory view at once.
    void SetProgress();
    void SetEnd();
    void CheckCompleteness();
    void LogCompleteMinigame();
    void ChangeCamera();
    void GoBackToFirstPersonCamera();
    void TurnOffWorldBoundings();
    void TurnOnWorldBoundings();
    void TurnOffGameControllers();
    void TurnOnGameControllers();
    // The session's time for the stored counters: the running event's whole seconds.
    float SessionTime() const;
    // Finishes and logs the running event, once.
    void FinishAnalyticsEvent();
    // A new session event; the first of a visit is named after the world, those after a resume after
    // the drawing.
    void StartAnalyticsEvent(const std::string& levelName);
    void StartRotating();

    platform::Routine StartRoutine();
    platform::Routine StartFirstBlockAnimation();
    platform::Routine EndGame();
    platform::Routine Restart();
    // The numbered and colour blocks of the drawing's embedded world back in the live world.
    void ResetColor();

    std::shared_ptr<const VoxelColoringColorNumberData> drawingConfiguration_;
    ColorNumberCounts counts_;
    ColoringStoredCounters counters_{ColoringStoredCounters::ColoringSessionsPrefix};
    std::unique_ptr<VoxelColoringGameSessionEvent> analyticsEvent_;
    platform::Coroutine rotate_;
    platform::Ref<gamesframework::LocationProvider> locationProvider_;
    platform::Event<>::ListenerId respawnListener_ = 0;
    uint64_t replayListener_ = 0;
};

}  // namespace games::voxel
