#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "platform/audio/AudioMixer.h"
#include "player/AudioRingBuffer.h"
#include "player/VoiceMixer.h"

namespace player {

// Plays each frame's voices on the default SDL audio device at 48 kHz stereo. The main loop mixes a
// frame's worth of sound into a ring buffer; the device's thread drains it, playing silence when it
// runs dry and dropping what does not fit.
class SdlAudioOutput : public platform::AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    // About a fifth of a second of sound may wait for the device.
    static constexpr size_t kBufferedSamples = kSampleRate / 5 * VoiceMixer::kChannels;

    // Null, with the reason in `error`, when there is no audio device.
    static std::shared_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Mix(const platform::AudioFrame& frame) override;

private:
    SdlAudioOutput() = default;
    static void SDLCALL FillDevice(void* output, Uint8* stream, int length);

    VoiceMixer mixer_{kSampleRate};
    AudioRingBuffer ring_{kBufferedSamples};
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace player
