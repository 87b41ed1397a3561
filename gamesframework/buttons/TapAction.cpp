/*
 * Turns a click into a timed sequence. Start hooks OnClick to the UI button; OnClick claims the
 * tap by setting _clicked and starts RunAnimation, which plays the sound, awaits the three scale
 * cycles and then the overridable press effect. _clicked refuses further clicks, while
 * sequenceRunning_ tells OnDisable whether there is a sequence to tidy up after. Both are cleared
 * when the routine finishes or when OnDisable cuts it short, so the next click is accepted after
 * either.
 */
#include "gamesframework/buttons/TapAction.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {

void TapAction::Construct(AudioManager& audioManager, logger::TbLogger& logger) {
    this->audioManager = &audioManager;
    this->logger.Bind(logger);
}

void TapAction::Start() {
    if (!_parentAnimator) {
        platform::EngineLog::Error("TapAction on '" + GetGameObject().Name() + "' has no _parentAnimator; taps will not animate");
    }
    if (!_uiButton) {
        platform::EngineLog::Error("TapAction on '" + GetGameObject().Name() + "' has no _uiButton; it cannot be tapped");
        return;
    }
    // The listener holds a Ref instead of the bare pointer and looks it up at each click, so a
    // click that comes after this component is gone does nothing.
    _uiButton->OnClick().AddListener([self = platform::Ref<TapAction>(this)] {
        if (TapAction* tap = self.Get()) tap->OnClick();
    });
}

void TapAction::OnDisable() {
    // Disabling an idle button leaves the raycaster as it is.
    if (!sequenceRunning_) return;
    // The engine has stopped the sequence's routine; nothing else would end it.
    sequenceRunning_ = false;
    TurnOnRaycastTargets();
    _clicked = false;
}

void TapAction::OnClick() {
    // A disabled tap cannot run its sequence, so it must not take the click and lock itself.
    if (_clicked || !IsActiveAndEnabled()) return;
    // Set before the coroutine starts, so a second click is refused from here on.
    _clicked = true;
    SetAnimationStartingState();
    StartCoroutine(RunAnimation());
}

void TapAction::AddTapActionToButton(std::function<void()> action) {
    if (!action) {
        platform::EngineLog::Error("TapAction.AddTapActionToButton: the action is empty; nothing was added");
        return;
    }
    if (!_uiButton) {
        platform::EngineLog::Error("TapAction on '" + GetGameObject().Name() + "' has no _uiButton; the action was not added");
        return;
    }
    // This listener is not gated by _clicked, so it can run for a click that OnClick ignores.
    _uiButton->OnClick().AddListener(std::move(action));
}

platform::Routine TapAction::ExecuteAfterButtonAnimation() { co_await platform::NextFrame(); }

void TapAction::SetAnimationStartingState() { ApplyScale(StartingScale); }

platform::Routine TapAction::RunAnimation() {
    sequenceRunning_ = true;
    TurnOffRaycastTargets();
    if (AudioManager* manager = audioManager.Get()) {
        manager->Play(_soundID, false, 1.0f);
    } else {
        platform::EngineLog::Error("TapAction on '" + GetGameObject().Name() + "' has no audio manager; the press is silent");
    }
    // With the default values the scale goes from 1.0 to 0.9, then to 1.1, then back to 1.0 in
    // about 0.45 s. Each cycle starts at the previous target, which makes up for a last sample
    // that fell short of it.
    co_await ScaleParentAnimator(AnimationFirstCycleDuration, StartingScale, AnimationFirstCycleScale);
    co_await ScaleParentAnimator(AnimationSecondCycleDuration, AnimationFirstCycleScale, AnimationSecondCycleScale);
    co_await ScaleParentAnimator(AnimationThirdCycleDuration, AnimationSecondCycleScale, AnimationThirdCycleScale);
    co_await platform::NextFrame();
    // A failing effect must not leave the button (and its canvas) unpressable.
    try {
        co_await ExecuteAfterButtonAnimation();
    } catch (...) {
        platform::EngineLog::Error("TapAction on '" + GetGameObject().Name() +
                                   "': the press effect failed: " + platform::DescribeError(std::current_exception()));
    }
    TurnOnRaycastTargets();
    // A click arriving during this wait is still dropped, because _clicked is cleared only after
    // it.
    co_await platform::NextFrame();
    sequenceRunning_ = false;
    _clicked = false;
}

platform::Routine TapAction::ScaleParentAnimator(float animationDuration, float startScale, float targetScale) {
    const float duration = UsableDuration(animationDuration);
    const platform::AnimationCurve curve = platform::AnimationCurve::EaseInOut(0.0f, startScale, duration, targetScale);
    // In double precision the elapsed time keeps growing far past any duration a template holds
    // (a 1/60 s step stops adding only beyond about 1e14 s), so the cycle ends.
    double t = 0.0;
    // With a duration of 0.15 s and steps of 0.04 s the samples fall at 0, 0.04, 0.08 and 0.12,
    // and 0.16 ends the loop. A duration of 0 still gives the sample at t = 0.
    while (t <= duration) {
        ApplyScale(curve.Evaluate(static_cast<float>(t)));
        t += platform::Time::DeltaTime();
        co_await platform::NextFrame();
    }
}

void TapAction::TurnOffRaycastTargets() {
    if (platform::GraphicRaycaster* raycaster = uiRaycaster_.Get()) raycaster->SetEnabled(false);
}

void TapAction::TurnOnRaycastTargets() {
    if (platform::GraphicRaycaster* raycaster = uiRaycaster_.Get()) raycaster->SetEnabled(true);
}

void TapAction::ApplyScale(float scale) {
    if (platform::RectTransform* animator = _parentAnimator.Get()) animator->SetLocalScale(glm::vec3(scale));
}

float TapAction::UsableDuration(float duration) const {
    // An infinite duration would keep the cycle loop from ending, and a negative one would skip it
    // without a single sample.
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    platform::EngineLog::Warning("TapAction on '" + GetGameObject().Name() + "': a cycle duration of " + std::to_string(duration) +
                                 " s is not a finite number of seconds of at least 0; the cycle takes one frame");
    return 0.0f;
}

}  // namespace gamesframework
