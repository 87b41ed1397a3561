/*
 * A fade that runs as a coroutine and a recursive walk that sets the active flag down an object
 * tree. The fade checks its group before reading the start alpha and again after the blend,
 * because the group can be destroyed while the routine is suspended.
 */
#include "gamesframework/utilities/Extensions.h"

#include <cmath>
#include <string>

#include "gamesframework/animation/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

bool Alive(const platform::Ref<platform::CanvasGroup>& group) {
    if (group) return true;
    platform::EngineLog::Warning("Extensions.FadeToAlpha: the canvas group is gone; the routine ends");
    return false;
}

}  // namespace

platform::Routine Extensions::FadeToAlpha(platform::Ref<platform::CanvasGroup> group, float alpha, float time,
                                          std::optional<platform::AnimationCurve> curve, std::function<void()> onCompleteAction) {
    if (!std::isfinite(alpha)) {
        platform::EngineLog::Warning("Extensions.FadeToAlpha: the target alpha is not a finite number; nothing fades");
        co_return;
    }
    if (!Alive(group)) co_return;
    const float start = group->Alpha();
    // The clamp matters when a curve leaves 0 to 1: from 0.2 to 1.0, a factor of 0.5 gives 0.6,
    // while 1.5 gives 1.4, held at 1.
    co_await AnimationHelper::Blend(group, time, std::move(curve),
                                    [&](float factor) { group->SetAlpha(std::clamp(start + (alpha - start) * factor, 0.0f, 1.0f)); });
    if (!Alive(group)) co_return;
    // Lands on the exact target even if the last blend factor was not 1.
    group->SetAlpha(alpha);
    if (onCompleteAction) onCompleteAction();
}

void Extensions::ForceSetActive(platform::GameObject& rootObject, bool active) {
    rootObject.SetActive(active);
    platform::Transform& transform = rootObject.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) ForceSetActive(transform.GetChild(i).GetGameObject(), active);
}

}  // namespace gamesframework
