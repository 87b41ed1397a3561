#include "games/voxel/worlds/VoxelWorldController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"

namespace games::voxel {

void VoxelWorldController::OnEnable() {
    EnableScene();
    settings_.SetupQuality(0);
    if (platform::Camera* camera = _player ? _player->GetGameObject().GetComponent<platform::Camera>() : nullptr) {
        camera->backgroundColor = WorldData() ? WorldData()->FogColor() : DefaultFogColor;
    }
    EnableWorldCurvature();
}

void VoxelWorldController::Start() { StartCoroutine(StartRoutine()); }

void VoxelWorldController::OnDisable() { DisableScene(true); }

platform::Routine VoxelWorldController::StartRoutine() {
    co_await platform::NextFrame();
    co_await FirstPersonStart();
}

}  // namespace games::voxel
