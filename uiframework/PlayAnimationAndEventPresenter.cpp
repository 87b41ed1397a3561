/*
 * Starts an animator state and arms a delayed event: the public call checks its inputs, plays the
 * state and leaves the wait to a coroutine.
 */
#include "uiframework/PlayAnimationAndEventPresenter.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace uiframework {

void PlayAnimationAndEventPresenter::PlayAnimationClipAndExecuteEvent() {
    const std::string call = "PlayAnimationAndEventPresenter on '" + GetGameObject().Name() + "': ";
    if (!animator || !animationClip) {
        platform::EngineLog::Error(call + (animator ? "there is no animation clip" : "there is no animator"));
        return;
    }
    if (!std::isfinite(animationLengthPercentage) || animationLengthPercentage < 0.0f) {
        platform::EngineLog::Error(call + "animationLengthPercentage must be a finite number, 0 or more");
        return;
    }
    animator->Play(animationClip->Name());
    // The delay is computed from the clip's length, not read from the animator: a 2 s clip at 0.75
    // fires after 1.5 s. An earlier wait is not cancelled, so two calls invoke the event twice.
    ExecuteEventAfter(animationClip->Length() * animationLengthPercentage);
}

platform::Task<> PlayAnimationAndEventPresenter::ExecuteEventAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    executeOnAnimationEnd.Invoke();
}

}  // namespace uiframework
