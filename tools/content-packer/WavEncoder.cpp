/*
 * Builds the whole file in memory: a 44-byte header, then the samples, each number written low
 * byte first whatever the machine's own byte order.
 */
#include "tools/content-packer/WavEncoder.h"

#include <limits>

#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

void PutU16(std::string& bytes, uint32_t value) {
    bytes.push_back(static_cast<char>(value & 0xff));
    bytes.push_back(static_cast<char>((value >> 8) & 0xff));
}

void PutU32(std::string& bytes, uint32_t value) {
    PutU16(bytes, value & 0xffff);
    PutU16(bytes, value >> 16);
}

}  // namespace

std::string WavEncoder::EncodeMono16(std::span<const int16_t> samples, int sampleRate) {
    constexpr uint32_t kHeaderBytes = 36;
    if (sampleRate < 1) throw PackError("a WAV needs a sample rate of at least 1 Hz");
    // Checked before the cast below, which would otherwise cut the size short: the RIFF size field
    // has 32 bits and must hold the data plus the 36 header bytes that follow it.
    if (samples.size() > (std::numeric_limits<uint32_t>::max() - kHeaderBytes) / 2) throw PackError("too many samples for a WAV file");
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(sampleRate);
    std::string bytes = "RIFF";
    // Two samples give 4 data bytes, a size of 40 here and a file of 48 bytes.
    PutU32(bytes, kHeaderBytes + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);  // fmt chunk size
    PutU16(bytes, 1);   // integer PCM
    PutU16(bytes, 1);   // channels
    PutU32(bytes, rate);
    PutU32(bytes, rate * 2);  // bytes per second
    PutU16(bytes, 2);         // bytes per frame
    PutU16(bytes, 16);        // bits per sample
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (const int16_t sample : samples) PutU16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

}  // namespace tools
