/*
 * Passes toggle changes on to OnSongButtonPressed and, when IntroSequence is run, plays the
 * button's sounds before handing its song to OnPlaySong. The intro belongs to the button's first
 * run; later runs reach OnPlaySong without waiting.
 */
#include "games/piano/KeyvoloSongButton.h"

#include "gamesframework/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Waits.h"
#include "platform/ui/Toggle.h"

namespace games::piano {

void KeyvoloSongButton::Constructor(gamesframework::AudioManager& manager) { audioManager = &manager; }

void KeyvoloSongButton::Awake() {
    if (platform::Toggle* toggle = _buttonToggle.Get()) {
        toggle->OnValueChanged().AddListener([self = platform::Ref<KeyvoloSongButton>(this)](bool isOn) {
            if (KeyvoloSongButton* button = self.Get()) button->OnClick(isOn);
        });
    }
}

// The toggle's value is not used: switching off counts as a press too, which lets the listener
// stop a playing song.
void KeyvoloSongButton::OnClick(bool /*isOn*/) {
    if (OnSongButtonPressed) OnSongButtonPressed(*this);
}

platform::Routine KeyvoloSongButton::IntroSequence() {
    // A missing sound gives no source: it counts as finished.
    platform::Ref<platform::AudioSource> buttonSound;
    if (audioManager) buttonSound = audioManager->PlayWithDynamicAudioSource(_buttonSound);
    if (!_isIntroPlayed) {
        // Set before the first wait, so a run started in the meantime skips the intro.
        _isIntroPlayed = true;
        while (buttonSound.Get() && buttonSound.Get()->IsPlaying()) co_await platform::NextFrame{};
        if (audioManager) {
            audioManager->PlayIfUnique(_introSound);
            while (audioManager->SoundPlaying(_introSound)) co_await platform::NextFrame{};
        }
    }
    if (OnPlaySong) OnPlaySong(_song);
}

void KeyvoloSongButton::IsToggleInteractable(bool isEnable) {
    if (platform::Toggle* toggle = _buttonToggle.Get()) toggle->SetInteractable(isEnable);
}

// The listener added in Awake isn't called, so setting the toggle from code doesn't count as a
// press.
void KeyvoloSongButton::SetToggleWithoutNotify(bool isOn) {
    if (platform::Toggle* toggle = _buttonToggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace games::piano
