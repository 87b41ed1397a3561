#pragma once

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace uiframework {

// Plays a clip's state on an animator, then fires an event once a share of the clip has played.
class PlayAnimationAndEventPresenter : public platform::Component, public platform::TaskOwner {
public:
    platform::Ref<platform::Animator> animator;
    std::shared_ptr<platform::AnimationClip> animationClip;
    platform::Event<> executeOnAnimationEnd;
    float animationLengthPercentage = 0.75f;

    // Plays the animator state named like the clip, and invokes executeOnAnimationEnd after the clip's
    // length × animationLengthPercentage seconds of scaled time, unless this component is destroyed
    // first. Refused with a log line without an animator or a clip, or with a percentage that is
    // negative or not finite.
    void PlayAnimationClipAndExecuteEvent();

private:
    platform::Task<> ExecuteEventAfter(float seconds);
};

}  // namespace uiframework
