#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace games::voxel {

// The voxel scenes' sound-effect player: a fixed number of channels (audio sources on its own object).
// An effect takes a channel that is not playing, else the channel that started first among those of
// the lowest priority. Scene singleton.
class SoundManager : public platform::Component {
public:
    // The live player (set when it wakes, cleared when destroyed), or null.
    static SoundManager* Instance() { return _instance.Get(); }

    // Serialized.
    bool _enableSFX = true;
    int _sfxChannelsNumber = 5;
    float _sfxVolume = 1.0f;

    // Makes the channels (a negative count is logged and counts as none).
    void Awake() override;
    void OnDestroy() override;

    // Plays the clip once at _sfxVolume × volume; the channel used, or null when effects are off or
    // the clip is missing.
    platform::AudioSource* PlaySoundEffect(const std::shared_ptr<platform::AudioClip>& clip, float volume);
    // Stops every channel playing that clip.
    void StopSFX(const std::shared_ptr<platform::AudioClip>& audioToStop);
    // Stops every channel and clears its clip.
    void StopAllSFX();

    const std::vector<platform::Ref<platform::AudioSource>>& Channels() const { return _sfxChannel; }

private:
    // The channel for a new effect; null when none is left.
    platform::AudioSource* ChooseChannel(size_t& index) const;

    static inline platform::Ref<SoundManager> _instance;
    std::vector<platform::Ref<platform::AudioSource>> _sfxChannel;
    std::vector<float> _sfxChannelTimeStamp;
};

}  // namespace games::voxel
