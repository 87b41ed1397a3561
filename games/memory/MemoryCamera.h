#pragma once

#include "platform/math/Color.h"

namespace platform {
class Camera;
class SceneBuilder;
}  // namespace platform

namespace games::memory {

// The game's main camera: orthographic at (0, 0, -10) looking along +z, showing the 1536 base units of
// the table's height, cleared to `background`.
platform::Camera& MakeMemoryCamera(platform::SceneBuilder& builder, platform::Color background);

}  // namespace games::memory
