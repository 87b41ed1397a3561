#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

class AudioManager;

// Plays a button's press sound; the press is wired to PlayButtonSound in scene data.
class ButtonSound : public platform::Component {
public:
    std::string buttonSoundID;

    void Construct(AudioManager& audioManager);

    void PlayButtonSound();

private:
    platform::Ref<AudioManager> audioManager_;
};

}  // namespace gamesframework
