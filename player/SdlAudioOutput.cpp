#include "player/SdlAudioOutput.h"

#include <span>

#include <SDL2/SDL.h>

namespace player {

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = VoiceMixer::kChannels;
    wanted.samples = 1024;
    wanted.callback = &FillDevice;
    wanted.userdata = output.get();
    // No changes allowed: SDL converts to whatever the device plays.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor leaves the audio subsystem again
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback, so the ring outlives the device's thread.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Mix(const platform::AudioFrame& frame) { ring_.Write(mixer_.Mix(frame)); }

void SDLCALL SdlAudioOutput::FillDevice(void* output, Uint8* stream, int length) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlAudioOutput*>(output)->ring_.Read(std::span<float>(samples, static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace player
