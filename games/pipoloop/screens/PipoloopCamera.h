#pragma once

#include "platform/math/Color.h"

namespace platform {
class Camera;
class SceneBuilder;
}  // namespace platform

namespace games::pipoloop {

// Every screen of the game looks through one orthographic camera, kHalfHeight world units above
// and below the origin, over a plain colour.
constexpr float kHalfHeight = 5.0f;

platform::Camera& MakePipoloopCamera(platform::SceneBuilder& builder, platform::Color background);

}  // namespace games::pipoloop
