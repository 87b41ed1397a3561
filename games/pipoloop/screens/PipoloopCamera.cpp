/*
 * Creates the screens' main camera: the object is tagged and placed, then its camera component is
 * set to an orthographic view over one clear colour.
 */
#include "games/pipoloop/screens/PipoloopCamera.h"

#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::pipoloop {

namespace {

// An orthographic view has no perspective, so the distance of ten units does not change how large
// things appear.
const glm::vec3 kCameraPosition{0.0f, 0.0f, -10.0f};

platform::Camera& LookOverPlainColour(platform::Camera& camera, platform::Color background) {
    camera.orthographic = true;
    camera.orthographicSize = kHalfHeight;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

}  // namespace

platform::Camera& MakePipoloopCamera(platform::SceneBuilder& builder, platform::Color background) {
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    object.GetTransform().SetPosition(kCameraPosition);
    return LookOverPlainColour(object.AddComponent<platform::Camera>(), background);
}

}  // namespace games::pipoloop
