#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/assets/AudioClip.h"

namespace platform {

// Bytes that are not a WAV file the decoder can read; the message says what is wrong.
class WavFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit IEEE float (plain or
// extensible format), 1 to 8 channels, any sample rate. Chunks may come in any order; unknown ones
// are skipped. Every size is checked against the bytes given: a truncated file or a header that
// claims more than there is throws WavFormatError, and nothing past the end is ever read.
class WavDecoder {
public:
    static constexpr int kMaxChannels = 8;

    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name);
};

}  // namespace platform
