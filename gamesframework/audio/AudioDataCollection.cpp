/*
 * Builds an id index once on waking, then joins and leaves the audio manager as the component is
 * enabled and disabled. Construct has to run before OnEnable, which otherwise registers nothing.
 */
#include "gamesframework/audio/AudioDataCollection.h"

#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/utilities/GameObjectUtils.h"
#include "platform/core/GameObject.h"

namespace gamesframework {

void AudioDataCollection::Construct(AudioManager& audioManager) { audioManager_ = &audioManager; }

void AudioDataCollection::Awake() {
    // Records are copied into the index, so later changes to Sounds do not reach the lookups.
    for (const AudioData& sound : Sounds) indexedAudioClips_.insert_or_assign(sound.Id, sound);
    GameObjectUtils::RemoveCloneFromName(GetGameObject());
}

void AudioDataCollection::OnEnable() {
    AudioManager* manager = audioManager_.Get();
    if (!manager) return;
    manager->RegisterAudioDataCollection(*this);
    if (_bgm) manager->RegisterAudioDataCollectionBgm(_bgm, _bgmVolume, _bgmPitch);
}

void AudioDataCollection::OnDisable() {
    AudioManager* manager = audioManager_.Get();
    if (!manager) return;
    manager->UnregisterAudioDataCollection(*this);
    if (_bgm) manager->UnregisterAudioDataCollectionBgm();
}

const AudioData* AudioDataCollection::GetAudioDataById(const std::string& id) const {
    auto it = indexedAudioClips_.find(id);
    // The pointer leads into the index and is valid only while this table lives.
    return it == indexedAudioClips_.end() ? nullptr : &it->second;
}

}  // namespace gamesframework
