#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/ColorNumberCounts.h"
#include "games/voxel/worlds/ColoringStoredCounters.h"
#include "games/voxel/worlds/VoxelPainterGameSessionEvent.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class LocationProvider;
}

namespace platform {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace games::voxel {

// The colour-by-number model seen from outside ("VoxelPainter"): the chosen drawing's world made
// behind the loading cover, then placed as a model under `worldParent` in front of `gameCamera`. The
// child paints it block by block with the palette's colours; the last block brings the victory view
// (the model spinning, the replay button), and a replay turns every colour block back into its number.
class VoxelPainterWorldController : public WorldSceneController, public IBlockListener {
public:
    static constexpr int AntiAliasing = 8;
    static constexpr float TouchOffDelay = 1.0f;  // s after the victory view shows

    // Scene data.
    platform::Ref<platform::Transform> worldParent;  // the model turns about it
    platform::Ref<VoxelPainterCharacterSkills> character;
    glm::vec3 worldScale{1.0f};
    glm::vec3 worldRotation{0.0f};  // Euler angles, degrees
    platform::Ref<VoxelColoringToolSelectionController> toolSelection;
    platform::Ref<platform::Camera> gameCamera;
    platform::Ref<platform::GameObject> voxelInput;  // the touch area, off in the victory view
    platform::Ref<platform::Transform> blackFloor;   // a unit plate in its xy plane, under the model
    platform::Ref<platform::CanvasGroup> blockSelectionFade;
    platform::Ref<platform::Image> fadeToImage;
    platform::Ref<platform::Button> replayButton;

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                   gamesframework::IBackButtonPresenter& backButtonPresenter, gamesframework::LocationProvider& locationProvider);

    // The drawing handed to the mesher, the counts zeroed, the base enable step, anti-aliasing 8, a
    // session event, the skills given the world, the cover on and the replay button wired.
    void OnEnable() override;
    void Start() override;
    // The stretch counted (unless counted at a pause already or the drawing opened finished), the
    // base disable step, the mesher's coloring switches reset, the session event logged once, the
    // engine settings put back.
    void OnDisable() override;
    void OnApplicationPause(bool pause) override;

    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    // A block was painted with colour `type`: its colour's count falls, the palette moves on when the
    // colour is done, and the last block ends the game.
    void OnBlockChanged(BlockType type) override;

    void ReplayGame();
    void PainterEnded() { StartCoroutine(EndGame()); }

    // Places the model under `worldParent` at the drawing's pivot, the camera at its spawn position
    // and the floor under the model, checks the progress, then the cover fades out.
    void StartGame() override;
    // Adds the drawing's numbered blocks per colour to the counts.
    void SetTotalNumberOfNumberedBlocks();
    // Ticks the finished colours without sound; a drawing complete at start goes to the victory view.
    void SetProgress();
    void SetEnd();
    // The camera to the drawing's victory pose.
    void ChangeCamera();
    // The camera back to the drawing's spawn position, unturned.
    void GoBackToInitialPosition();
    // The palette hidden and the replay button shown; the touch area goes off a second later.
    void TurnOffGameControllers();
    // The palette shown, the touch area on (a pending switch-off cancelled), the replay button hidden.
    void TurnOnGameControllers();
    // Every colour block of the live world back to its numbered block.
    void ResetColor();

    platform::Routine StartFirstBlockAnimation();
    platform::Routine TurnOffTouch();
    platform::Routine EndGame();
    platform::Routine Restart();

    const ColorNumberCounts& Counts() const { return counts_; }
    const ColoringStoredCounters& StoredCounters() const { return storedCounters_; }
    bool Finished() const { return storedCounters_.Finished(); }

protected:
    void SetLoadingTime(int milliseconds) override;

private:
    platform::Routine StartRoutine();
    void StartSessionEvent();
    // Finishes and logs the running session event; nothing when it was logged already.
    void LogSessionEvent();
    float SessionTime() const;
    void ShowPalette(bool shown);
    void StartRotation();
    void StopRotation();

    std::shared_ptr<const VoxelColoringColorNumberData> colorConfiguration_;
    ColorNumberCounts counts_;
    ColoringStoredCounters storedCounters_{ColoringStoredCounters::PainterSessionsPrefix};
    std::unique_ptr<VoxelPainterGameSessionEvent> analyticsEvent_;
    platform::Coroutine rotate_;
    platform::Coroutine turnOffTouch_;
    platform::Ref<gamesframework::LocationProvider> locationProvider_;
    uint64_t replayListener_ = 0;
};

}  // namespace games::voxel
