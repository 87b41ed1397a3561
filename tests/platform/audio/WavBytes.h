#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// Little-endian building blocks of WAV files for tests.
inline std::string Le16(uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
inline std::string Le32(uint32_t value) { return Le16(static_cast<uint16_t>(value & 0xFFFF)) + Le16(static_cast<uint16_t>(value >> 16)); }

// One chunk with its pad byte when the size is odd; `claimedSize` overrides the size written.
inline std::string Chunk(const std::string& id, const std::string& body, int64_t claimedSize = -1) {
    const auto size = static_cast<uint32_t>(claimedSize < 0 ? body.size() : claimedSize);
    return id + Le32(size) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

inline std::string FmtBody(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
    const auto blockAlign = static_cast<uint16_t>(channels * (bits / 8));
    return Le16(code) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) + Le16(bits);
}

// The extensible fmt chunk body, naming `subFormat` (1 PCM, 3 float) in the standard GUID.
inline std::string ExtensibleFmtBody(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
    const std::string guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return FmtBody(0xFFFE, channels, rate, bits) + Le16(22) + Le16(bits) + Le32(0) + Le16(subFormat) + guidTail;
}

inline std::string Riff(const std::string& chunks) { return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks; }

inline std::string Wav(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    return Riff(Chunk("fmt ", FmtBody(code, channels, rate, bits)) + Chunk("data", data));
}

// Mono 16-bit PCM of the given samples.
inline std::string Pcm16(uint32_t rate, const std::vector<int16_t>& samples) {
    std::string data;
    for (int16_t sample : samples) data += Le16(static_cast<uint16_t>(sample));
    return Wav(1, 1, rate, 16, data);
}

}  // namespace platform::testing
