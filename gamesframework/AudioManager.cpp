/*
 * Records defaultMusic as the playing music; an empty name leaves playingMusic_ as it was.
 */
#include "gamesframework/AudioManager.h"

namespace gamesframework {

void AudioManager::PlayBackgroundMusic() {
    if (defaultMusic.empty()) return;
    playingMusic_ = defaultMusic;
}

}  // namespace gamesframework
