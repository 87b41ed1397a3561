/*
 * Resolves clips by name, with the base controller deciding which names exist. Clip and SetClip
 * both search the base through BaseClip first, so a stored override takes effect only while some
 * state of the base plays a clip of that name.
 */
#include "platform/animation/AnimatorOverrideController.h"

#include <utility>

#include "platform/util/EngineLog.h"

namespace platform {

AnimatorOverrideController::AnimatorOverrideController(std::string name, std::shared_ptr<AnimatorController> baseController)
    : Asset(std::move(name)), base_(std::move(baseController)) {}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Clip(std::string_view originalName) const {
    std::shared_ptr<AnimationClip> original = BaseClip(originalName);
    if (!original) return nullptr;
    const auto overridden = overrides_.find(originalName);
    return overridden == overrides_.end() ? original : overridden->second;
}

void AnimatorOverrideController::SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip) {
    if (!BaseClip(originalName)) {
        EngineLog::Warning("AnimatorOverrideController '" + Name() + "': its base plays no clip named '" + std::string(originalName) +
                           "' to override");
        return;
    }
    // Erasing a name without an override changes nothing, so restoring twice has no further
    // effect.
    if (!clip) {
        overrides_.erase(std::string(originalName));
        return;
    }
    overrides_.insert_or_assign(std::string(originalName), std::move(clip));
}

// Returns the first clip of that name in layer and state order. Different clips that share a name
// are not told apart, and one override stands for them all.
std::shared_ptr<AnimationClip> AnimatorOverrideController::BaseClip(std::string_view name) const {
    if (!base_) return nullptr;
    for (const AnimatorLayer& layer : base_->layers) {
        for (const AnimatorState& state : layer.states) {
            if (state.motion && state.motion->Name() == name) return state.motion;
        }
    }
    return nullptr;
}

}  // namespace platform
