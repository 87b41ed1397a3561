#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animation;
}  // namespace platform

namespace gamesframework {

// Tags that match another Matchable by any common one, and the clips that show a miss or a match.
// The clips play on the Animation component of the same object, found when it wakes; the error clip
// is added to it then, under its own name, while the success clip must already be held by it.
class Matchable : public platform::Component {
public:
    std::shared_ptr<platform::AnimationClip> _errorAnimation;    // optional
    std::shared_ptr<platform::AnimationClip> _successAnimation;  // optional

    void Awake() override;

    const std::vector<std::string>& Tags() const { return tags_; }
    void AddTags(const std::vector<std::string>& tags);
    // True when the two share a tag (exact, case-sensitive comparison); false when either has none.
    bool ItsAMatch(const Matchable& otherMatchable) const;

    // Play the clip and end when it stops playing; end at once without the clip.
    platform::Routine OnError();
    platform::Routine OnSuccess();

private:
    platform::Routine PlayToEnd(std::shared_ptr<platform::AnimationClip> clip);

    std::vector<std::string> tags_;
    platform::Ref<platform::Animation> animation_;
};

}  // namespace gamesframework
