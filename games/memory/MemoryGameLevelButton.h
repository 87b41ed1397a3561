#pragma once

#include <functional>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace games::memory {

enum class ButtonState { AnimatingAlpha = 0, None = 1 };

// The minus or the plus button of the table: a click runs TouchNotification; enabling and
// disabling fade the image's alpha to 1 or 0.5 along the fade curve.
class MemoryGameLevelButton : public platform::Component {
public:
    static constexpr float kEnabledAlpha = 1.0f;
    static constexpr float kDisabledAlpha = 0.5f;

    // Scene data.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> image;
    std::function<void()> TouchNotification;
    float _applyAlphaTime = 0.25f;  // seconds
    platform::AnimationCurve _applyAlphaCurve;

    void Update() override;

    // Bound to the button's click.
    void OnClick();
    // Clickable, fading to alpha 1.
    void Enable();
    // Refuses clicks, fading to alpha 0.5.
    void Disable();
    // Starts a fade from the image's current alpha; a value outside 0..1 is clamped.
    void SetAlpha(float alpha);

    ButtonState State() const { return state_; }

private:
    void AnimateAlpha();

    ButtonState state_ = ButtonState::None;
    float initialAlpha_ = 0.0f;
    float finalAlpha_ = 0.0f;
    float currentTime_ = 0.0f;
};

}  // namespace games::memory
