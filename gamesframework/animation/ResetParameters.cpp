/*
 * Walks the animator's own parameter list whenever the state is entered, writing without looking
 * at a parameter's type, the state or the layer.
 */
#include "gamesframework/animation/ResetParameters.h"

#include "platform/animation/Animator.h"

namespace gamesframework {

void ResetParameters::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
    for (const platform::AnimatorParameter& parameter : animator.Parameters()) animator.SetBool(parameter.name, false);
}

}  // namespace gamesframework
