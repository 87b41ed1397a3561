// Feeds arbitrary bytes to the WAV decoder. Bad input must end in WavFormatError; a clip that decodes
// must hold whole frames of samples in -1..1.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto clip = platform::WavDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        if (clip->Data().size() % static_cast<size_t>(clip->Channels()) != 0) __builtin_trap();
        for (const float sample : clip->Data()) {
            if (!(sample >= -1.0f && sample <= 1.0f)) __builtin_trap();
        }
    } catch (const platform::WavFormatError&) {}
    return 0;
}
