/*
 * Advances one card's motion a frame at a time: UpdateAnimation picks the step for the current
 * state, and that step either adds the frame's time or reports its end through NotifyEnded. Moves
 * and clips share currentTime_, whose value 0 marks the first step, when the start pose is
 * captured or the sound and clip are started. ChangeState resets it so that a new motion begins
 * there. A mismatch leads into turning down by itself; the other motions hand their final
 * CardState to AnimationEnded.
 */
#include "games/memory/MemoryCardAnimator.h"

#include <algorithm>

#include "games/memory/MemoryCard.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/EngineLog.h"

namespace games::memory {

void MemoryCardAnimator::Construct(gamesframework::AudioManager& audioManager) { audioManager_ = &audioManager; }

void MemoryCardAnimator::Awake() {
    animation_ = GetComponent<platform::Animation>();
    if (!animation_) {
        platform::EngineLog::Warning("MemoryCardAnimator on '" + GetGameObject().Name() +
                                     "': there is no Animation on the card; its turns end at once");
    }
}

void MemoryCardAnimator::ChangeState(AnimatorState state) {
    currentTime_ = 0.0f;
    state_ = state;
}

void MemoryCardAnimator::UpdateAnimation(MemoryCard& card) {
    switch (state_) {
        case AnimatorState::EnteringInGame: {
            platform::Transform& transform = card.GetTransform();
            glm::vec3 position = transform.LocalPosition();
            // Flattened before Move runs, because its first step takes this position as the start
            // of the path.
            position.z = 0.0f;
            transform.SetLocalPosition(position);
            EnterInGame(card, card.InGamePosition());
            break;
        }
        case AnimatorState::FlippingDown:
            FlipDown();
            break;
        case AnimatorState::FlippingUp:
            FlipUp();
            break;
        case AnimatorState::Mismatching:
            Mismatch();
            break;
        case AnimatorState::PickingUp:
            PickUp(card, card.OriginalPosition());
            break;
        case AnimatorState::None:
            break;
    }
}

void MemoryCardAnimator::EnterInGame(MemoryCard& card, glm::vec3 target) {
    if (!Move(card, target, _enterInGameTime, _enterInGameCurve, true)) return;
    card.GetTransform().SetLocalPosition(target);  // lands exactly, whatever the frame times
    NotifyEnded(CardState::FaceDown);
}

void MemoryCardAnimator::PickUp(MemoryCard& card, glm::vec3 target) {
    if (Move(card, target, _pickUpTime, _pickUpCurve, false)) NotifyEnded(CardState::None);
}

bool MemoryCardAnimator::Move(MemoryCard& card, glm::vec3 target, float duration, const platform::AnimationCurve& curve, bool turnUpright) {
    // Also ends a move of zero duration at once, before the division below. With 0.5 s and frames
    // of 0.2 s, three calls advance to 0.6 and the fourth returns true.
    if (currentTime_ >= duration) return true;
    platform::Transform& transform = card.GetTransform();
    if (currentTime_ == 0.0f) {
        initialPosition_ = transform.LocalPosition();
        if (turnUpright) initialRotation_ = transform.LocalRotation();
    }
    currentTime_ += platform::Time::DeltaTime();
    // The clamp keeps a curve that overshoots from carrying the card past its target.
    const float a = std::clamp(curve.Evaluate(currentTime_ / duration), 0.0f, 1.0f);
    if (turnUpright) transform.SetLocalRotation(glm::slerp(initialRotation_, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), a));
    transform.SetLocalPosition(initialPosition_ + (target - initialPosition_) * a);
    return false;
}

void MemoryCardAnimator::FlipUp() {
    if (PlayClip(kFlipSound, kFlipUpClip)) NotifyEnded(CardState::FaceUp);
}

void MemoryCardAnimator::FlipDown() {
    if (PlayClip(kFlipSound, kFlipDownClip)) NotifyEnded(CardState::FaceDown);
}

void MemoryCardAnimator::Mismatch() {
    // Straight on to turning down, from the next frame.
    if (PlayClip(kWrongSound, kMismatchClip)) ChangeState(AnimatorState::FlippingDown);
}

bool MemoryCardAnimator::PlayClip(const char* sound, const char* clip) {
    // On the first step the clip has not been started, so a still Animation counts as the end only
    // after time has advanced.
    if (currentTime_ != 0.0f && !(animation_ && animation_->IsPlaying())) return true;
    if (currentTime_ == 0.0f) {
        PlaySound(sound);
        if (animation_) animation_->Play(clip);
    }
    currentTime_ += platform::Time::DeltaTime();
    return false;
}

void MemoryCardAnimator::NotifyEnded(CardState state) {
    if (AnimationEnded) {
        AnimationEnded(state);
    } else {
        // Without a listener the state is cleared here, otherwise the finished step would report
        // its end again each frame.
        ChangeState(AnimatorState::None);
    }
}

void MemoryCardAnimator::PlaySound(const std::string& id) {
    if (auto* manager = audioManager_.Get()) manager->Play(id, false, 1.0f);
}

}  // namespace games::memory
