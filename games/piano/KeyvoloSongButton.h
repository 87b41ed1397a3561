#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class Toggle;
}

namespace games::piano {

class KeyvoloSong;

// A song's toggle: a press asks the song controller to start or stop the song; before the first
// song after the buttons were enabled an intro sound plays.
class KeyvoloSongButton : public platform::Component {
public:
    std::shared_ptr<KeyvoloSong> _song;
    std::string _buttonSound;
    platform::Ref<platform::Toggle> _buttonToggle;
    std::string _introSound = "PianoIntro";
    std::function<void(KeyvoloSongButton&)> OnSongButtonPressed;
    std::function<void(const std::shared_ptr<KeyvoloSong>&)> OnPlaySong;

    void Constructor(gamesframework::AudioManager& audioManager);
    void Construct(gamesframework::AudioManager& manager) { Constructor(manager); }

    // Binds the toggle's value change to OnClick.
    void Awake() override;
    void OnEnable() override { _isIntroPlayed = false; }

    const std::shared_ptr<KeyvoloSong>& Song() const { return _song; }
    static bool IntroPlayed() { return _isIntroPlayed; }

    void OnClick(bool isOn);
    platform::Routine IntroSequence();
    void PlaySongIntro() { StartCoroutine(IntroSequence()); }
    void IsToggleInteractable(bool isEnable);
    void SetToggleWithoutNotify(bool isOn);

private:
    static inline bool _isIntroPlayed = false;
    gamesframework::AudioManager* audioManager = nullptr;
};

}  // namespace games::piano
