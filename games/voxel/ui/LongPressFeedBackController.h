#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Camera;
class Image;
class RectTransform;
}  // namespace platform

namespace games::voxel {

// The ring shown at the finger while a block is being broken: an outer circle that fades in and out
// and an inner circle that grows with the long press's progress. Positions are screen points in pixels.
class LongPressFeedBackController : public platform::Component {
public:
    platform::Ref<platform::Image> _outerCircleImage;
    platform::Ref<platform::Image> _innerCircleImage;
    platform::Ref<platform::Camera> _uiCamera;
    // When set, the ring is placed in this canvas's rectangle instead of through the camera.
    platform::Ref<platform::RectTransform> _canvasTransform;

    // Switches the ring on at the point, inner circle empty, and fades it in to alpha 0.5 over 0.1 s.
    void Show(glm::vec2 position);
    // Fades the ring out over 0.1 s and then switches it off; nothing when it is off.
    void Hide();
    void Move(glm::vec2 position) { SetScreenPosition(position); }
    // Inner circle scale = progress on every axis.
    void UpdateProgress(float progress);
    void SetScreenPosition(glm::vec2 position);
    // The alpha from initial toward final over `time` seconds (elapsed starting at initial × time),
    // then `complete` when set.
    platform::Routine Fade(float initial, float final, float time, std::function<void()> complete);
    // Outer circle: the colour with this alpha; inner circle: the same colour.
    void SetAlpha(float alpha);

private:
    glm::vec3 scale_{0.0f};
    glm::vec3 position_{0.0f};
    platform::Coroutine currentFade_;
    platform::Color auxColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace games::voxel
