/*
 * Builds and checks decoded sound buffers. Create makes a buffer of zeros and hands it to the
 * constructor, whose checks let the header's frame and length divisions run without a zero
 * divisor.
 */
#include "platform/assets/AudioClip.h"

#include <stdexcept>

namespace platform {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : Asset(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
    if (channels < 1 || frequency < 1) {
        throw std::invalid_argument("AudioClip '" + Name() + "': channels and frequency must be at least 1");
    }
    // The modulo relies on the channel check above: 5 samples on 2 channels leave 1 over and
    // throw.
    if (samples_.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip '" + Name() + "': the sample count is not a whole number of frames");
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    // Checked before the casts below, where a negative length would turn into a huge size; 3
    // frames on 2 channels give 6 zeros.
    if (lengthSamples < 0) throw std::invalid_argument("AudioClip '" + name + "': the length must not be negative");
    if (channels < 1) throw std::invalid_argument("AudioClip '" + name + "': channels must be at least 1");
    return std::make_shared<AudioClip>(std::move(name), channels, frequency,
                                       std::vector<float>(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f));
}

}  // namespace platform
