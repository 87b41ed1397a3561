#pragma once

#include <memory>
#include <string>

#include "platform/animation/AnimationClip.h"

namespace platform {

class Animation;
class GameObject;

// The playback of one named clip of an Animation component: time, speed and whether it loops
// (at first the clip's own flag). Only its Animation starts, stops and advances it.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    // Seconds of the clip at speed 1.
    float Length() const { return clip_->Length(); }

    // Seconds since the state started; a looping state counts on past its length.
    float Time() const { return time_; }
    void SetTime(float seconds);  // refused with a warning when negative or not finite
    // Time / length (0 for a clip without length): 1.5 is halfway through the second loop.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalizedTime);  // refused with a warning when negative or not finite
    float Speed() const { return speed_; }
    void SetSpeed(float speed);  // refused with a warning when not finite; 0 freezes, below 0 plays backwards
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    bool IsPlaying() const { return playing_; }

private:
    friend class Animation;

    void Replace(std::shared_ptr<AnimationClip> clip);
    void Start();
    void Stop();  // rewinds without sampling
    // Advances a playing state and samples its clip onto root; a state that does not loop samples the
    // frame at its end and stops there.
    void Step(GameObject& root, float deltaTime);

    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool loop_;
    bool playing_ = false;
};

}  // namespace platform
