/*
 * Compares lists of tags and plays a result clip to its end as a routine. Awake caches the
 * Animation component; OnError and OnSuccess both go through PlayToEnd, which starts the clip by
 * name and then waits frame by frame. AddTags appends without removing duplicates, which do not
 * change the outcome of a match.
 */
#include "gamesframework/touch/Matchable.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void Matchable::Awake() {
    animation_ = GetComponent<platform::Animation>();
    if (!animation_) {
        if (_errorAnimation || _successAnimation) {
            platform::EngineLog::Error("Matchable on '" + GetGameObject().Name() + "' has no Animation component; its clips cannot play");
        }
        return;
    }
    if (_errorAnimation) animation_->AddClip(_errorAnimation, _errorAnimation->Name());
}

void Matchable::AddTags(const std::vector<std::string>& tags) { tags_.insert(tags_.end(), tags.begin(), tags.end()); }

// Tags "a", "b" against "b", "c" match on "b"; the search stops at the first common tag.
bool Matchable::ItsAMatch(const Matchable& otherMatchable) const {
    const std::vector<std::string>& others = otherMatchable.tags_;
    return std::any_of(tags_.begin(), tags_.end(),
                       [&](const std::string& tag) { return std::find(others.begin(), others.end(), tag) != others.end(); });
}

platform::Routine Matchable::OnError() { return PlayToEnd(_errorAnimation); }

platform::Routine Matchable::OnSuccess() { return PlayToEnd(_successAnimation); }

// Takes the clip by value, so the coroutine keeps it even if the field changes during playback.
platform::Routine Matchable::PlayToEnd(std::shared_ptr<platform::AnimationClip> clip) {
    if (!clip) co_return;
    // The wait below uses this local copy and no member, so it can end cleanly once the component
    // is destroyed.
    const platform::Ref<platform::Animation> animation = animation_;
    if (!animation) {
        platform::EngineLog::Error("Matchable on '" + GetGameObject().Name() + "' cannot play '" + clip->Name() +
                                   "': it has no Animation component");
        co_return;
    }
    animation->Play(clip->Name());
    while (animation && animation->IsPlaying()) co_await platform::NextFrame();
}

}  // namespace gamesframework
