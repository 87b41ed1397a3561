#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace platform {

class AudioListener;
class AudioSource;

// The audio of one engine: the listeners' shared volume and pause, the enabled sources and
// listeners, and the mixer that receives each frame's voices in the render step.
class AudioSystem {
public:
    AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running engine's audio system. Throws std::logic_error without an engine.
    static AudioSystem& Current();

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; NaN is refused with a log line
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    AudioMixer& Mixer() const { return *mixer_; }
    // Null puts the null mixer back.
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    // The most recently enabled listener still enabled; null when none is.
    AudioListener* ActiveListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

    // Hands the frame's voices to the mixer (the engine's render step).
    void Mix(float deltaTime);

private:
    friend class AudioSource;
    friend class AudioListener;

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    uint64_t NextPlaybackId() { return ++lastPlaybackId_; }

    float volume_ = 1.0f;
    bool paused_ = false;
    std::shared_ptr<AudioMixer> mixer_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<AudioVoice> voices_;  // kept between frames so mixing does not allocate
    uint64_t lastPlaybackId_ = 0;
};

}  // namespace platform
