/*
 * Plays sound effects on a fixed set of audio sources that Awake adds to this object. Two vectors
 * run in parallel, both indexed by channel: the source, and the time its last effect started.
 * PlaySoundEffect gets a source and its index from ChooseChannel, restarts that source with the
 * new clip and stamps the time, which later choices among busy channels compare.
 */
#include "games/voxel/runtime/SoundManager.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void SoundManager::Awake() {
    _instance = this;
    if (_sfxChannelsNumber < 0) {
        platform::EngineLog::Error("[Voxel] SoundManager: " + std::to_string(_sfxChannelsNumber) + " channels count as none");
    }
    for (int channel = 0; channel < _sfxChannelsNumber; ++channel) {
        auto& source = GetGameObject().AddComponent<platform::AudioSource>();
        source.SetVolume(_sfxVolume);
        _sfxChannel.emplace_back(&source);
        _sfxChannelTimeStamp.push_back(0.0f);
    }
}

void SoundManager::OnDestroy() {
    // A player that woke later has already taken this place, and destroying the older one must not
    // clear it.
    if (_instance.Get() == this) _instance = nullptr;
}

platform::AudioSource* SoundManager::ChooseChannel(size_t& index) const {
    for (size_t channel = 0; channel < _sfxChannel.size(); ++channel) {
        platform::AudioSource* source = _sfxChannel[channel].Get();
        // A destroyed source reads as null and is passed over; its slot stays, so the indexes of
        // both vectors keep matching.
        if (source && !source->IsPlaying()) {
            index = channel;
            return source;
        }
    }
    // All busy: the oldest of no higher priority value wins, scanning from channel 0.
    platform::AudioSource* chosen = nullptr;
    for (size_t channel = 0; channel < _sfxChannel.size(); ++channel) {
        platform::AudioSource* source = _sfxChannel[channel].Get();
        if (!source) continue;
        if (!chosen || (source->priority <= chosen->priority && _sfxChannelTimeStamp[channel] < _sfxChannelTimeStamp[index])) {
            chosen = source;
            index = channel;
        }
    }
    return chosen;
}

platform::AudioSource* SoundManager::PlaySoundEffect(const std::shared_ptr<platform::AudioClip>& clip, float volume) {
    if (!_enableSFX || !clip) return nullptr;
    size_t channel = 0;
    platform::AudioSource* source = ChooseChannel(channel);
    if (!source) return nullptr;
    // The chosen channel may still be busy, so its old effect is cut off before the clip is
    // swapped.
    source->Stop();
    source->SetClip(clip);
    source->loop = false;
    source->Play();
    source->SetVolume(_sfxVolume * volume);
    _sfxChannelTimeStamp[channel] = platform::Time::TimeSinceStart();
    return source;
}

void SoundManager::StopSFX(const std::shared_ptr<platform::AudioClip>& audioToStop) {
    for (const auto& source : _sfxChannel) {
        if (source && source->Clip() == audioToStop) source->Stop();
    }
}

void SoundManager::StopAllSFX() {
    for (const auto& source : _sfxChannel) {
        if (!source) continue;
        source->Stop();
        source->SetClip(nullptr);
    }
}

}  // namespace games::voxel
