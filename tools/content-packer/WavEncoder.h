#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tools {

// Writes RIFF/WAVE files of 16-bit integer PCM.
class WavEncoder {
public:
    static std::string EncodeMono16(std::span<const int16_t> samples, int sampleRate);
};

}  // namespace tools
