#pragma once

#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace games::voxel {

// The free-build world ("VoxelPlayer"): makes the chosen world behind the loading cover, then shows it
// from the world data's spawn pose.
class VoxelWorldController : public WorldSceneController {
public:
    // The sky's colour without a world data.
    static inline const platform::Color DefaultFogColor{0.0f, 0.682f, 1.0f, 1.0f};

    // The base enable step, the engine settings of play, the sky's colour, the cover on, curvature on.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Routine StartRoutine();
};

}  // namespace games::voxel
