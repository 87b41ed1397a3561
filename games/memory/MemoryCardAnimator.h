#pragma once

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "games/memory/CardState.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animation;
}

namespace gamesframework {
class AudioManager;
}

namespace games::memory {

class MemoryCard;

enum class AnimatorState { EnteringInGame = 0, FlippingDown = 1, FlippingUp = 2, Mismatching = 3, PickingUp = 4, None = 5 };

// One card's motion: the entry onto the table, turning up and down, the mismatch shake and the
// collection. The card runs UpdateAnimation once a frame while it is animating; each step checks its
// end before it advances. The turns play the named clips of the card's Animation.
class MemoryCardAnimator : public platform::Component {
public:
    static constexpr const char* kFlipUpClip = "FlipUp";
    static constexpr const char* kFlipDownClip = "FlipDown";
    static constexpr const char* kMismatchClip = "Mismatch";
    static constexpr const char* kFlipSound = "Flip";
    static constexpr const char* kWrongSound = "Wrong";

    // Told the card state an animation ends in.
    std::function<void(CardState)> AnimationEnded;

    // Template data: durations in seconds and easing curves over 0..1.
    float _enterInGameTime = 0.5f;
    platform::AnimationCurve _enterInGameCurve;
    float _pickUpTime = 0.4f;
    platform::AnimationCurve _pickUpCurve;

    void Construct(gamesframework::AudioManager& audioManager);

    void Awake() override;

    AnimatorState State() const { return state_; }
    // The new state from time 0.
    void ChangeState(AnimatorState state);
    void UpdateAnimation(MemoryCard& card);

private:
    void EnterInGame(MemoryCard& card, glm::vec3 target);
    void PickUp(MemoryCard& card, glm::vec3 target);
    // Moves from where the move began to target along the curve; true once the time has passed.
    bool Move(MemoryCard& card, glm::vec3 target, float duration, const platform::AnimationCurve& curve, bool turnUpright);
    void FlipUp();
    void FlipDown();
    void Mismatch();
    // Plays the sound and the clip on the first step; true once the clip has stopped.
    bool PlayClip(const char* sound, const char* clip);
    void NotifyEnded(CardState state);
    void PlaySound(const std::string& id);

    AnimatorState state_ = AnimatorState::None;
    platform::Ref<gamesframework::AudioManager> audioManager_;
    glm::vec3 initialPosition_{0.0f};
    glm::quat initialRotation_{0.0f, 0.0f, 0.0f, 0.0f};
    float currentTime_ = 0.0f;
    platform::Ref<platform::Animation> animation_;
};

}  // namespace games::memory
