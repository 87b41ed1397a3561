#pragma once

#include <memory>

#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Routine.h"

namespace games::voxel {

// The first-person colour-by-number world ("VoxelColoring"): the chosen drawing, of the size it gives,
// made behind the loading cover with its colour blocks tinted by the drawing, then shown from the
// drawing's spawn pose.
class VoxelColoringWorldController : public WorldSceneController {
public:
    // The drawing handed to the mesher and its size taken, the base enable step, the engine settings
    // of play, the cover on, curvature off.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // drawingConfiguration = the world data when it is a drawing; the mesher colours its blocks.
    void SetupColoring();
    // Fog off and the music; a frame later the first-person start.
    platform::Routine StartRoutine();

    std::shared_ptr<const VoxelColoringColorNumberData> drawingConfiguration_;
};

}  // namespace games::voxel
