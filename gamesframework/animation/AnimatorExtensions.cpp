/*
 * Polls an animator layer once per frame in two stages, first for the state's name and then for
 * its progress. The animator is checked again after each wait, because it can be destroyed between
 * frames and both loop conditions use it.
 */
#include "gamesframework/animation/AnimatorExtensions.h"

#include "platform/core/Waits.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

bool Alive(const platform::Ref<platform::Animator>& animator) {
    if (animator) return true;
    platform::EngineLog::Warning("AnimatorExtensions.WaitTillAnimationEnd: the animator is gone; the routine ends");
    return false;
}

}  // namespace

platform::Routine AnimatorExtensions::WaitTillAnimationEnd(platform::Ref<platform::Animator> animator, int layer, std::string state,
                                                           std::function<void()> onFinish) {
    if (!Alive(animator)) co_return;
    // Checked before the first state query, which needs a layer that exists.
    if (layer < 0 || layer >= animator->LayerCount()) {
        platform::EngineLog::Warning("AnimatorExtensions.WaitTillAnimationEnd: the animator has no layer " + std::to_string(layer) +
                                     "; the routine ends");
        co_return;
    }
    while (!animator->GetCurrentAnimatorStateInfo(layer).IsName(state)) {
        co_await platform::NextFrame();
        if (!Alive(animator)) co_return;
    }
    // The test comes before the wait, so a state already at 1.3 goes on to the callback in the
    // same frame.
    while (animator->GetCurrentAnimatorStateInfo(layer).normalizedTime < 1.0f) {
        co_await platform::NextFrame();
        if (!Alive(animator)) co_return;
    }
    if (onFinish) onFinish();
}

}  // namespace gamesframework
