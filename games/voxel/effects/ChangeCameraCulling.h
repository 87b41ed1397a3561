#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rendering/ICameraRenderHandler.h"

namespace platform {
class Camera;
}

namespace games::voxel {

// Culls with a wider field of view (_cullingFov, degrees) than the camera draws with, so objects just
// outside the view (a world bent by the curvature, a tall NPC at the edge) are not left out.
class ChangeCameraCulling : public platform::Component, public platform::ICameraRenderHandler {
public:
    // Scene data; unset: the camera on this object.
    float _cullingFov = 80.0f;
    platform::Ref<platform::Camera> _camera;

    void Start() override;
    void OnPreCull() override;
    void OnPreRender() override;
};

}  // namespace games::voxel
