/*
 * Tracks the play time of one clip and samples the clip as that time advances. Start sets the time
 * to 0, Step moves it by the frame time times the speed, and Stop sets it back to 0, also when
 * Step reaches the end of a state that does not loop. A refused setter call leaves the old value
 * in place.
 */
#include "platform/animation/AnimationState.h"

#include <cmath>

#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool IsValidTime(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

// The clip must not be null. loop_ reads the member clip_, which is declared earlier and so is
// already set.
AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)), loop_(clip_->loop) {}

void AnimationState::SetTime(float seconds) {
    if (!IsValidTime(seconds)) {
        EngineLog::Warning("AnimationState '" + name_ + "': the time must be a finite number of seconds, 0 or more; it stays " +
                           std::to_string(time_));
        return;
    }
    time_ = seconds;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? time_ / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float normalizedTime) {
    if (!IsValidTime(normalizedTime)) {
        EngineLog::Warning("AnimationState '" + name_ + "': the normalized time must be a finite number, 0 or more; it stays " +
                           std::to_string(NormalizedTime()));
        return;
    }
    // For a 2 second clip, 1.5 becomes 3 seconds.
    time_ = normalizedTime * Length();
}

void AnimationState::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        EngineLog::Warning("AnimationState '" + name_ + "': the speed must be a finite number; it stays " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

void AnimationState::Replace(std::shared_ptr<AnimationClip> clip) {
    Stop();
    clip_ = std::move(clip);
    loop_ = clip_->loop;
}

void AnimationState::Start() {
    time_ = 0.0f;
    playing_ = true;
}

void AnimationState::Stop() {
    time_ = 0.0f;
    playing_ = false;
}

void AnimationState::Step(GameObject& root, float deltaTime) {
    time_ += deltaTime * speed_;
    if (loop_) {
        clip_->Sample(root, clip_->WrapTime(time_, true));
        return;
    }
    const bool forward = speed_ >= 0.0f;
    const float length = Length();
    if (forward ? time_ < length : time_ > 0.0f) {
        clip_->Sample(root, time_);
        return;
    }
    // The end frame is hit exactly: with length 2, a step from 1.9 to 2.1 samples 2. This comes
    // before Stop, which rewinds time_.
    clip_->Sample(root, forward ? length : 0.0f);
    Stop();
}

}  // namespace platform
