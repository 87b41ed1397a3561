/*
 * Looks up a cutscene's sounds by name and passes play and stop requests on to the shared audio
 * manager. Construct supplies that manager, and Awake copies the list into the map, so an entry
 * added to `sounds` afterwards is not found by PlaySound.
 */
#include "games/pipoloop/cutscenes/CutsceneAudioManager.h"

namespace games::pipoloop {

void CutsceneAudioManager::Construct(gamesframework::AudioManager& audioManager, logger::TbLogger& logger) {
    audioManager_ = &audioManager;
    logger_ = &logger;
}

void CutsceneAudioManager::Awake() {
    for (const Sound& sound : sounds) soundsDict_.emplace(sound.audioName, sound);
}

void CutsceneAudioManager::OnDestroy() {
    gamesframework::AudioManager* audio = audioManager_.Get();
    if (!audio) return;
    // Entries that don't loop are skipped, so a one-shot still sounding is not cut short here.
    for (const Sound& sound : sounds) {
        if (sound.loop) audio->Stop(sound.audioName);
    }
}

void CutsceneAudioManager::PlaySound(const std::string& soundName) {
    const auto found = soundsDict_.find(soundName);
    if (found == soundsDict_.end()) {
        if (logger_) {
            logger_->LogWarning("Sound: " + soundName + " not found!");
            logger_->LogError("CutsceneAudioManager: no sound is named '" + soundName + "' in this cutscene");
        }
        return;
    }
    if (auto* audio = audioManager_.Get()) audio->Play(found->second.audioName, found->second.loop, found->second.pitch);
}

}  // namespace games::pipoloop
