#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace player {

// Turns each frame's voices into interleaved stereo samples at one rate. Every sound keeps its own
// read position from frame to frame and takes the voice's time afresh only when its playback id
// changes (a start, a seek or a new clip). Clips are resampled linearly for their rate and pitch;
// a 3D voice is faded with distance and panned by the listener's right, as much as its spatial blend.
class VoiceMixer {
public:
    static constexpr int kChannels = 2;
    // Longer frames (a hitch) are mixed as this long, so one frame never floods the output.
    static constexpr float kMaxFrameSeconds = 0.25f;

    // Throws std::invalid_argument for a rate below 1.
    explicit VoiceMixer(int sampleRate);

    int SampleRate() const { return sampleRate_; }

    // The frame's sound: as many sample frames as its time holds (fractions carry over to the next
    // frame), clamped to -1..1. Valid until the next call.
    std::span<const float> Mix(const platform::AudioFrame& frame);

private:
    struct Playback {
        uint64_t playbackId = 0;
        double position = 0.0;  // in the clip's sample frames
    };
    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
    };

    static Gains VoiceGains(const platform::AudioVoice& voice, const platform::AudioFrame& frame);
    // Adds the voice to out_ from its position; returns the position after it.
    double AddVoice(const platform::AudioVoice& voice, double position, Gains gains, size_t frames);
    double StartPosition(const platform::AudioVoice& voice) const;

    int sampleRate_;
    double carry_ = 0.0;
    std::vector<float> out_;
    std::vector<Playback> playbacks_;  // the voices of the last frame
    std::vector<Playback> next_;
};

}  // namespace player
