#pragma once

#include "platform/animation/AnimatorStateInfo.h"

namespace platform {

class Animator;

// Hooks attached to an animator state; one instance per state of the controller, shared by every
// animator that runs it.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

}  // namespace platform
