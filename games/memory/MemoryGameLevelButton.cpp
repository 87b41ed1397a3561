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
    if (_state == ButtonState::AnimatingAlpha) AnimateAlpha();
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
    if (std::isnan(alpha)) {
        platform::EngineLog::Warning("MemoryGameLevelButton on '" + GetGameObject().Name() + "': SetAlpha needs a number; no fade started");
        return;
    }
    _finalAlpha = std::clamp(alpha, 0.0f, 1.0f);
    _currentTime = 0.0f;
    _state = ButtonState::AnimatingAlpha;
}

void MemoryGameLevelButton::AnimateAlpha() {
    platform::Image* target = image.Get();
    if (!target || _currentTime >= _applyAlphaTime) {
        _state = ButtonState::None;
        return;
    }
    if (_currentTime == 0.0f) _initialAlpha = target->color.a;
    _currentTime += platform::Time::DeltaTime();
    const float t = std::clamp(_applyAlphaCurve.Evaluate(_currentTime / _applyAlphaTime), 0.0f, 1.0f);
    target->color.a = _initialAlpha + (_finalAlpha - _initialAlpha) * t;
}

}  // namespace games::memory
