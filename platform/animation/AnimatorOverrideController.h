#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Asset.h"

namespace platform {

// A base controller's state machine playing other clips: each override stands, by name, for a clip
// that states of the base play. The base is shared and stays unchanged.
class AnimatorOverrideController : public Asset {
public:
    // The base may be null: nothing is then played or overridden.
    AnimatorOverrideController(std::string name, std::shared_ptr<AnimatorController> baseController);

    const std::shared_ptr<AnimatorController>& BaseController() const { return base_; }

    // What plays where the base plays the clip of that name: its override, or the base's own clip.
    // Null for a name that no state of the base plays.
    std::shared_ptr<AnimationClip> Clip(std::string_view originalName) const;
    // Plays `clip` in place of the base's clip of that name; a null clip restores the base's own.
    // A name that no state of the base plays is refused with a warning.
    void SetClip(std::string_view originalName, std::shared_ptr<AnimationClip> clip);

private:
    std::shared_ptr<AnimationClip> BaseClip(std::string_view name) const;

    std::shared_ptr<AnimatorController> base_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;  // by the base clip's name
};

}  // namespace platform
