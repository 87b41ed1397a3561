/*
 * Turns the bytes of a WAV file into an AudioClip of float samples in the range -1 to 1. Decode
 * checks the RIFF header, walks the chunks and remembers the fmt and data chunks; only when both
 * are known does ReadSamples convert the data, one Sample at a time. The small readers do no
 * bounds checks, so each caller proves the size first. Anything unacceptable ends in Refuse, which
 * throws, so code after a check can rely on it.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUID of the extensible format after its leading format code:
// {xxxxxxxx-0000-0010-8000-00AA00389B71}.
constexpr unsigned char kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

[[noreturn]] void Refuse(const std::string& why) { throw WavFormatError(why); }

// Little-endian reads; callers check the bounds first.
uint32_t U8(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
uint16_t U16(std::string_view bytes, size_t at) { return static_cast<uint16_t>(U8(bytes, at) | (U8(bytes, at + 1) << 8)); }
// The upper half is widened before the shift: a uint16_t would be promoted to int, and a half of
// 0x8000 or more would not fit there once shifted by 16.
uint32_t U32(std::string_view bytes, size_t at) { return U16(bytes, at) | (static_cast<uint32_t>(U16(bytes, at + 2)) << 16); }

// Validates the chunk before returning it, so Sample and ReadSamples can take the bit depth,
// channel count and format code as supported. The byte rate at offset 8 is not read.
Format ReadFormat(std::string_view chunk) {
    if (chunk.size() < 16) Refuse(fmt::format("The WAV fmt chunk holds {} bytes; at least 16 are needed", chunk.size()));
    Format format;
    format.code = U16(chunk, 0);
    const uint16_t channels = U16(chunk, 2);
    const uint32_t frequency = U32(chunk, 4);
    const uint16_t blockAlign = U16(chunk, 12);
    const uint16_t bits = U16(chunk, 14);
    if (format.code == kFormatExtensible) {
        if (chunk.size() < 40) Refuse(fmt::format("The WAV extensible fmt chunk holds {} bytes; 40 are needed", chunk.size()));
        // In the extensible layout the real format code is the first two bytes of the sub-format
        // GUID at offset 24. It replaces the outer code, so the checks below treat plain and
        // extensible files alike.
        format.code = U16(chunk, 24);
        if (std::memcmp(chunk.data() + 26, kSubFormatTail, sizeof(kSubFormatTail)) != 0) {
            Refuse("The WAV extensible format names a sub-format that is not PCM or IEEE float");
        }
    }
    if (format.code != kFormatPcm && format.code != kFormatFloat) {
        Refuse(fmt::format("The WAV format code {:#06x} is not supported; only PCM (1) and IEEE float (3) are", format.code));
    }
    if (channels < 1 || channels > WavDecoder::kMaxChannels) {
        Refuse(fmt::format("The WAV has {} channels; 1 to {} are supported", channels, WavDecoder::kMaxChannels));
    }
    if (frequency < 1 || frequency > static_cast<uint32_t>(INT_MAX)) Refuse(fmt::format("The WAV sample rate {} is not valid", frequency));
    if (format.code == kFormatPcm && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        Refuse(fmt::format("WAV PCM of {} bits per sample is not supported; 8, 16, 24 or 32 are", bits));
    }
    if (format.code == kFormatFloat && bits != 32) {
        Refuse(fmt::format("WAV IEEE float of {} bits per sample is not supported; only 32 is", bits));
    }
    // Stereo at 16 bits must give 2 * 2 = 4. ReadSamples works out its frame size from channels
    // and bits, so samples padded to a wider container would be read at the wrong offsets.
    if (blockAlign != channels * (bits / 8)) {
        Refuse(fmt::format("The WAV block size {} does not match {} channels of {} bits", blockAlign, channels, bits));
    }
    format.channels = channels;
    format.frequency = static_cast<int>(frequency);
    format.bits = bits;
    return format;
}

float Sample(std::string_view data, size_t at, const Format& format) {
    switch (format.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and
            // 255 becomes about 0.992.
            return (static_cast<float>(U8(data, at)) - 128.0f) / 128.0f;
        case 16:
            // The cast to int16_t brings back the sign: 0x8000 is -32768 and gives exactly -1.
            return static_cast<float>(static_cast<int16_t>(U16(data, at))) / 32768.0f;
        // The three bytes fill the top of a 32-bit word, and the shift back down copies the sign:
        // FF FF FF becomes 0xFFFFFF00 and then -1.
        case 24: {
            // Sign-extend from the top byte.
            const int32_t value = static_cast<int32_t>((U8(data, at) << 8) | (U8(data, at + 1) << 16) | (U8(data, at + 2) << 24)) >> 8;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            break;
    }
    const uint32_t word = U32(data, at);
    // A double holds every 32-bit integer exactly, so rounding happens once, in the cast to float.
    if (format.code == kFormatPcm) return static_cast<float>(static_cast<double>(static_cast<int32_t>(word)) / 2147483648.0);
    float value;
    std::memcpy(&value, &word, sizeof(value));
    // Tested before the clamp, which would let NaN through. Infinities are left to the clamp and
    // become -1 or 1.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

std::vector<float> ReadSamples(std::string_view data, const Format& format) {
    const size_t bytesPerSample = static_cast<size_t>(format.bits / 8);
    // Example: 10 bytes of 16-bit stereo have a frame size of 4, which gives 2 whole frames and so
    // 4 samples.
    const size_t frameSize = bytesPerSample * static_cast<size_t>(format.channels);
    // A partial last frame is dropped.
    const size_t count = data.size() / frameSize * static_cast<size_t>(format.channels);
    // Checked before the vector is allocated. The count covers all channels together, not frames.
    if (count > static_cast<size_t>(INT_MAX)) Refuse(fmt::format("The WAV holds {} samples, more than a clip can", count));
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = Sample(data, i * bytesPerSample, format);
    return samples;
}

}  // namespace

std::shared_ptr<AudioClip> WavDecoder::Decode(std::string_view bytes, std::string name) {
    // The length test comes first because substr throws std::out_of_range for a start past the
    // end, and U32 below reads without checking.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Refuse("Not a WAV file: it does not begin with a RIFF/WAVE header");
    }
    const uint32_t riffSize = U32(bytes, 4);
    // The RIFF size counts from the WAVE tag on, so 4 is the least possible. It puts end at 12 or
    // more, where the chunk walk starts.
    if (riffSize < 4) Refuse(fmt::format("The WAV RIFF header claims {} bytes, too few for a WAVE file", riffSize));
    if (riffSize > bytes.size() - 8) {
        Refuse(fmt::format("The WAV file is cut off: its RIFF header claims {} bytes but {} follow it", riffSize, bytes.size() - 8));
    }
    const size_t end = 8 + static_cast<size_t>(riffSize);  // bytes after the RIFF chunk are ignored
    std::optional<Format> format;
    std::optional<std::string_view> data;
    for (size_t at = 12; at < end;) {
        if (end - at < 8) Refuse(fmt::format("The WAV chunk header at byte {} is cut off", at));
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        at += 8;
        // Compared with what remains rather than by adding size to at, a sum that could wrap where
        // size_t has 32 bits.
        if (size > end - at) {
            Refuse(fmt::format("The WAV '{}' chunk claims {} bytes but only {} remain", id, size, end - at));
        }
        const std::string_view body = bytes.substr(at, size);
        if (id == "fmt ") {
            if (format) Refuse("The WAV file has two fmt chunks");
            format = ReadFormat(body);
        } else if (id == "data") {
            if (data) Refuse("The WAV file has two data chunks");
            // Only a view is kept, since the fmt chunk needed to read it may come later.
            data = body;
        }
        // An odd-sized chunk is followed by a pad byte, which a last chunk may lack.
        at += size + (size % 2);
    }
    if (!format) Refuse("The WAV file has no fmt chunk");
    if (!data) Refuse("The WAV file has no data chunk");
    return std::make_shared<AudioClip>(std::move(name), format->channels, format->frequency, ReadSamples(*data, *format));
}

}  // namespace platform
