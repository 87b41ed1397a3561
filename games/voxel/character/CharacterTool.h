#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animation;
class ParticleSystem;
}  // namespace platform

namespace games::voxel {

// The tool in the player's hand: its use animation (the take "Take 001", the Animation's default
// clip) and a particle burst played with it. Building waits for the first 40 % of the animation,
// breaking for all of it.
class CharacterTool : public platform::Component {
public:
    static constexpr const char* kTake = "Take 001";
    // Share of the take during which no block is built.
    static constexpr float kBuildBlockedShare = 0.4f;

    platform::Ref<platform::Animation> _animation;
    platform::Ref<platform::ParticleSystem> _particle;

    // While the animation plays; with waitHalfAnimDuration only while "Take 001" is at most 40 % through.
    bool IsPlayingAnimation(bool waitHalfAnimDuration) const;
    // Normalized time of the default clip's state; 0 without an animation.
    float AnimationProgress() const;
    // Restarts the animation and plays the particles.
    void Play();
    void Stop();
};

}  // namespace games::voxel
