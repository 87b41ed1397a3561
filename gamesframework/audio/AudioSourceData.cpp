/*
 * Tells whether a started sound is still going, stops it, and reports its end by id, looking the
 * source up through its Ref whenever it is needed.
 */
#include "gamesframework/audio/AudioSourceData.h"

#include <utility>

#include "platform/util/ActionExtensions.h"

namespace gamesframework {

AudioSourceData::AudioSourceData(std::string id, platform::AudioSource& audioSource, Notification endSoundNotification)
    : id_(std::move(id)), audioSource_(&audioSource), endSoundNotification_(std::move(endSoundNotification)) {}

bool AudioSourceData::IsPlaying() const {
    // A source that is gone or has lost its clip counts as ended.
    const platform::AudioSource* source = audioSource_.Get();
    return source && source->Clip() && source->IsPlaying();
}

void AudioSourceData::EndSoundNotification() const { platform::ActionExtensions::Fire(endSoundNotification_, id_); }

void AudioSourceData::StopAudio() const {
    if (platform::AudioSource* source = audioSource_.Get()) source->Stop();
}

}  // namespace gamesframework
