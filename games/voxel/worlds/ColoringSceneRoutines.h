#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace games::voxel {

// The colour-by-number games' cover fade: every frame u += frame time ÷ 0.35 and the image's alpha =
// lerp(from, to, u) clamped, its colour kept; it ends on the first frame that finds u at 1 or more, so
// the last alpha is exactly `to`. It ends at once when the image goes.
platform::Routine FadeColor(platform::Ref<platform::Image> fadeToImage, float from, float to);

// The victory spin: every frame the node turns by 35 × frame time degrees about its up vector, as an
// axis of its own frame. It runs until it is stopped or the node goes.
platform::Routine RotateWorld(platform::Ref<platform::Transform> node);

inline constexpr float kFadeColorSeconds = 0.35f;
inline constexpr float kRotateWorldDegreesPerSecond = 35.0f;

}  // namespace games::voxel
