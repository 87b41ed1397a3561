#include "games/voxel/effects/ChangeCameraCulling.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"

namespace games::voxel {

void ChangeCameraCulling::Start() {
    if (!_camera) _camera = GetGameObject().GetComponent<platform::Camera>();
}

void ChangeCameraCulling::OnPreCull() {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    // The camera's own projection with the wider angle, in the engine's clip convention (+z forward).
    glm::mat4 wide = glm::perspectiveLH_NO(glm::radians(_cullingFov), camera->Aspect(), camera->nearClipPlane, camera->farClipPlane);
    camera->SetCullingMatrix(wide * camera->WorldToCameraMatrix());
}

void ChangeCameraCulling::OnPreRender() {
    if (platform::Camera* camera = _camera.Get()) camera->ResetCullingMatrix();
}

}  // namespace games::voxel
