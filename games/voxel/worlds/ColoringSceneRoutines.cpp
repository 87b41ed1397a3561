/*
 * Animates the cover and the model one step per frame. Neither routine owns its target, so the
 * reference is looked up again after each wait.
 */
#include "games/voxel/worlds/ColoringSceneRoutines.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace games::voxel {

platform::Routine FadeColor(platform::Ref<platform::Image> fadeToImage, float from, float to) {
    float u = 0.0f;
    while (u < 1.0f) {
        u += platform::Time::DeltaTime() / kFadeColorSeconds;
        platform::Image* image = fadeToImage.Get();
        if (image == nullptr) co_return;
        // Fading 1 to 0 with 0.14 s frames, u runs 0.4, 0.8, 1.2 and alpha 0.6, 0.2, 0; unclamped,
        // the last would be -0.2.
        image->color.a = from + (to - from) * std::clamp(u, 0.0f, 1.0f);
        co_await platform::NextFrame{};
    }
}

platform::Routine RotateWorld(platform::Ref<platform::Transform> node) {
    while (platform::Transform* anchor = node.Get()) {
        // A 0.02 s frame turns 0.7 degrees and a 0.04 s frame 1.4, so the speed does not depend on
        // the frame rate.
        const float degrees = kRotateWorldDegreesPerSecond * platform::Time::DeltaTime();
        const glm::vec3 axis = anchor->Up();
        anchor->SetLocalRotation(anchor->LocalRotation() * glm::angleAxis(glm::radians(degrees), axis));
        co_await platform::NextFrame{};
    }
}

}  // namespace games::voxel
