#pragma once

#include <functional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {

class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    // Waits until the layer's current state is `state`, then until the layer's current state (whichever
    // it is by then) reaches normalized time 1, then calls onFinish (may be empty). A state the layer
    // never enters waits for ever. A layer the animator does not have, or an animator destroyed while
    // waiting, ends the routine with a warning and no call.
    static platform::Routine WaitTillAnimationEnd(platform::Ref<platform::Animator> animator, int layer, std::string state,
                                                  std::function<void()> onFinish);
};

}  // namespace gamesframework
