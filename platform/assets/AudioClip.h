#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace platform {

// A decoded sound: interleaved float samples in -1..1 at a sample rate.
class AudioClip : public Asset {
public:
    // Throws std::invalid_argument for channels or frequency below 1, or a sample count that is not
    // a whole number of frames.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    // A silent clip of lengthSamples frames, as tests and generated sounds need.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // Frames (samples per channel).
    int Samples() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency_); }
    std::span<const float> Data() const { return samples_; }

private:
    int channels_;
    int frequency_;
    std::vector<float> samples_;
};

}  // namespace platform
