/*
 * Gives the camera on its object the aspect of half the screen's width, for a view that fills one
 * side.
 */
#include "games/coloringbook/SplitScreenCameraAspectController.h"

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/services/DeviceProfile.h"

namespace games::coloringbook {

void SplitScreenCameraAspectController::Start() { cam_ = GetComponent<platform::Camera>(); }

void SplitScreenCameraAspectController::Update() {
    platform::Camera* camera = cam_.Get();
    const platform::DeviceProfile& device = platform::EngineServices::Current().Device();
    // Set again at every update, so a changed screen size is followed: 1920 x 1080 gives 960 /
    // 1080, about 0.89. A zero height is skipped to avoid dividing by it.
    if (camera && device.screenHeight > 0)
        camera->SetAspect(static_cast<float>(device.screenWidth) * 0.5f / static_cast<float>(device.screenHeight));
}

}  // namespace games::coloringbook
