/*
 * Builds the camera object through the scene builder and hands back the component, so the caller
 * can adjust it further.
 */
#include "games/memory/MemoryCamera.h"

#include "games/memory/ScreenUtils.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::memory {

platform::Camera& MakeMemoryCamera(platform::SceneBuilder& builder, platform::Color background) {
    constexpr float kCameraDistance = 10.0f;
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    object.GetTransform().SetPosition({0.0f, 0.0f, -kCameraDistance});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.orthographic = true;
    // orthographicSize is half the visible height, hence the division: 1536 base units give 768
    // times MINIGAME_SCALE.
    camera.orthographicSize = ScreenUtils::kBaseHeight * ScreenUtils::MINIGAME_SCALE / 2.0f;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

}  // namespace games::memory
