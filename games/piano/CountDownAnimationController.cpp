/*
 * Plays three digits one after another, then starts the song. The carousel's countdown flag and
 * the input blocker change together through SetLocked: BlockInput can set them ahead of the
 * countdown, and StartCountDown clears them before it calls StartSong on the controller given to
 * SetKeyvoloController.
 */
#include "games/piano/CountDownAnimationController.h"

#include <array>

#include "games/piano/CarouselController.h"
#include "games/piano/KeyvoloMusicController.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/utilities/Extensions.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"

namespace games::piano {

void CountDownAnimationController::Constructor(gamesframework::AudioManager& manager) { audioManager = &manager; }

void CountDownAnimationController::Start() {
    if (platform::GameObject* blocker = _inputBlocker.Get()) gamesframework::Extensions::ForceSetActive(*blocker, false);
}

void CountDownAnimationController::BlockInput() { SetLocked(true); }

platform::Routine CountDownAnimationController::StartCountDown() {
    const std::array<platform::Ref<platform::Animation>, 3> digits{_count3Animation, _count2Animation, _count1Animation};
    constexpr std::array<const char*, 3> kNumberSounds{"Number03", "Number02", "Number01"};
    for (size_t i = 0; i < digits.size(); ++i) {
        // The digit is looked up again on every frame of the wait, so one destroyed in the middle
        // of its animation ends the wait. With no digit animations present, the routine runs to
        // its end without yielding.
        platform::Ref<platform::Animation> digit = digits[i];
        if (platform::Animation* animation = digit.Get()) animation->Play(kCountClip);
        if (audioManager) audioManager->PlayWithDynamicAudioSource(kNumberSounds[i]);
        ShowKeyBalls();
        // Locks here too, since the countdown can be started without an earlier BlockInput.
        if (i == 0) SetLocked(true);
        // A digit without its animation counts as played.
        while (digit.Get() && digit.Get()->IsPlaying()) co_await platform::NextFrame{};
    }
    SetLocked(false);
    if (KeyvoloMusicController* controller = _keyvoloController.Get()) controller->StartSong();
}

void CountDownAnimationController::ShowKeyBalls() {
    for (const platform::Ref<platform::Animation>& dot : _keyDotAnimations) {
        if (platform::Animation* animation = dot.Get()) animation->Play(kKeyDotClip);
    }
}

// Either target may be missing; the other is still switched.
void CountDownAnimationController::SetLocked(bool locked) {
    if (CarouselController* carousel = _carouselController.Get()) carousel->SetCountDownOnGoing(locked);
    if (platform::GameObject* blocker = _inputBlocker.Get()) gamesframework::Extensions::ForceSetActive(*blocker, locked);
}

}  // namespace games::piano
