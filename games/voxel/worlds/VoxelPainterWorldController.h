#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/WorldSceneController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}

namespace games::voxel {

// The colour-by-number model seen from outside ("VoxelPainter"): the chosen drawing's world made
// behind the loading cover, then placed as a model under `worldParent` in front of `gameCamera`.
class VoxelPainterWorldController : public WorldSceneController {
public:
    static constexpr int AntiAliasing = 8;

    // Scene data.
    platform::Ref<platform::Transform> worldParent;  // the model turns about it
    glm::vec3 worldScale{1.0f};
    glm::vec3 worldRotation{0.0f};  // Euler angles, degrees
    platform::Ref<platform::Transform> gameCamera;

    // The drawing handed to the mesher and its size taken, the base enable step, the engine settings
    // of play (anti-aliasing 8), the cover on, curvature off.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    // Places the model and the camera, then the cover fades out.
    void StartGame() override;

private:
    platform::Routine StartRoutine();

    std::shared_ptr<const VoxelColoringColorNumberData> colorConfiguration_;
};

}  // namespace games::voxel
