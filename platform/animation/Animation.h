#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/FrameStepped.h"

namespace platform {

// Plays named clips on its object, one at a time. A playing state advances in the animation step
// (after Update and the routines, before LateUpdate) by the scaled frame time times its speed and
// samples its clip; a state that does not loop samples its last frame at the end and stops.
class Animation : public Component, public FrameStepped {
public:
    ~Animation() override;

    // The default clip: Play() plays it, and so does the start step with playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    // Adds a state for the clip under the name; a state of that name gets the new clip and stops.
    // A null clip or an empty name is refused with a warning.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    // Null when no state has that name.
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Restarts the named state from time 0 and stops every other one; false (with a warning) for an
    // unknown name, or for Play() without a default clip.
    bool Play();
    bool Play(std::string_view name);
    // Rewinds without sampling, so the object keeps its current pose.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Throws std::out_of_range for an unknown name.
    AnimationState& GetState(std::string_view name);
    AnimationState& operator[](std::string_view name) { return GetState(name); }

    void Advance(float deltaTime) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name) const;
    // Null (with a warning naming the operation) for an unknown name.
    AnimationState* FindOrWarn(std::string_view name, const char* operation) const;

    std::vector<std::unique_ptr<AnimationState>> states_;  // boxed: references stay valid as states are added
};

}  // namespace platform
