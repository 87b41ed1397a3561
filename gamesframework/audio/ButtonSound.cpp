/*
 * Passes a button press on to the audio manager handed over by Construct, which has to run first.
 */
#include "gamesframework/audio/ButtonSound.h"

#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void ButtonSound::Construct(AudioManager& audioManager) { audioManager_ = &audioManager; }

void ButtonSound::PlayButtonSound() {
    AudioManager* manager = audioManager_.Get();
    if (!manager) {
        platform::EngineLog::Error("ButtonSound on '" + GetGameObject().Name() + "' has no audio manager; no sound");
        return;
    }
    // The explicit pitch replaces whatever an earlier sound left on the pool source.
    manager->Play(buttonSoundID, false, 1.0f);
}

}  // namespace gamesframework
