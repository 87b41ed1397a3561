#pragma once

#include "platform/animation/StateMachineBehaviour.h"

namespace gamesframework {

// Attached to an animator state: on entering it, sets every parameter of the animator, by name, to
// the boolean false. Parameters of other types are refused by the animator with its own warning.
class ResetParameters : public platform::StateMachineBehaviour {
public:
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace gamesframework
