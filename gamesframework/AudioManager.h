#pragma once

#include <string>

#include "platform/core/Component.h"

namespace gamesframework {

// The open game's audio. The scene flow starts the current background music through it.
class AudioManager : public platform::Component {
public:
    // The music played when no enabled sound table of the scene names one; "" for none.
    std::string defaultMusic;

    // Starts the current background music; nothing when there is none.
    void PlayBackgroundMusic();
    const std::string& PlayingMusic() const { return playingMusic_; }

private:
    std::string playingMusic_;
};

}  // namespace gamesframework
