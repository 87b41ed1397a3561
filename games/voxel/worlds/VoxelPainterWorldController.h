#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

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
// behind the loading cover, then placed as a model under `worldParent` in front of `gameCamera`.
class VoxelPainterWorldController : public WorldSceneController {
public:
    static constexpr int AntiAliasing = 8;
    static constexpr float TouchOffDelay = 1.0f;  // s after the victory view shows

    // Scene data.
    platform::Ref<platform::Transform> worldParent;  // the model turns about it
    platform::Ref<VoxelPainterCharacterSkills> character;
    glm::vec3 worldScale{1.0f};
    glm::vec3 worldRotation{0.0f};  // Euler angles, degrees
    platform::Ref<ToolSelectionController> toolSelection;
    platform::Ref<platform::Camera> gameCamera;
    platform::Ref<platform::GameObject> voxelInput;  // the touch area, off in the victory view
    platform::Ref<platform::Transform> blackFloor;   // a unit plate in its xy plane, under the model
    platform::Ref<platform::CanvasGroup> blockSelectionFade;
    platform::Ref<platform::Image> fadeToImage;
    platform::Ref<platform::Button> replayButton;

    // The drawing handed to the mesher and its size taken, the base enable step, the engine settings
    // of play (anti-aliasing 8), the cover on, curvature off.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    // Places the model under `worldParent` at the drawing's pivot, the camera at its spawn position
    // and the floor under the model, then the cover fades out.
    void StartGame() override;

    // The camera to the drawing's victory pose.
    void ChangeCamera();
    // The camera back to the drawing's spawn position, unturned.
    void GoBackToInitialPosition();
    // The palette hidden and the replay button shown; the touch area goes off a second later.
    void TurnOffGameControllers();
    void TurnOnGameControllers();
    platform::Routine TurnOffTouch();

private:
    void ShowPalette(bool shown);
    platform::Routine StartRoutine();

    std::shared_ptr<const VoxelColoringColorNumberData> colorConfiguration_;
};

}  // namespace games::voxel
