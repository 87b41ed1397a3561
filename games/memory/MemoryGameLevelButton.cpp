/*
 * Passes clicks on through TouchNotification and fades the image over several frames. Enable and
 * Disable switch the button at once and call SetAlpha, which only records the goal; Update then
 * advances the fade until its time has passed.
 */
#include "games/memory/MemoryGameLevelButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/EngineLog.h"

namespace games::memory {

void MemoryGameLevelButton::Update() {
    if (state_ == ButtonState::AnimatingAlpha) AnimateAlpha();
}

void MemoryGameLevelButton::OnClick() {
    if (TouchNotification) TouchNotification();
}

void MemoryGameLevelButton::Enable() {
    if (auto* target = button.Get()) target->SetInteractable(true);
    SetAlpha(kEnabledAlpha);
}

void MemoryGameLevelButton::Disable() {
    if (auto* target = button.Get()) target->SetInteractable(false);
    SetAlpha(kDisabledAlpha);
}

void MemoryGameLevelButton::SetAlpha(float alpha) {
    // std::clamp lets NaN through, and it would then spread into the image's alpha.
    if (std::isnan(alpha)) {
        platform::EngineLog::Warning("MemoryGameLevelButton on '" + GetGameObject().Name() + "': SetAlpha needs a number; no fade started");
        return;
    }
    finalAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
    currentTime_ = 0.0f;
    state_ = ButtonState::AnimatingAlpha;
}

void MemoryGameLevelButton::AnimateAlpha() {
    platform::Image* target = image.Get();
    if (!target || currentTime_ >= _applyAlphaTime) {
        state_ = ButtonState::None;
        return;
    }
    // Read on the first step, so a fade started in the middle of another continues from the alpha
    // now shown.
    if (currentTime_ == 0.0f) initialAlpha_ = target->color.a;
    currentTime_ += platform::Time::DeltaTime();
    const float t = std::clamp(_applyAlphaCurve.Evaluate(currentTime_ / _applyAlphaTime), 0.0f, 1.0f);
    target->color.a = initialAlpha_ + (finalAlpha_ - initialAlpha_) * t;
}

}  // namespace games::memory
