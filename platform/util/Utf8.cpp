#include "platform/util/Utf8.h"

#include <cstddef>

namespace platform {
namespace {

struct Sequence {
    std::size_t length = 0;
    bool wellFormed = false;
};

// The sequence at the start of a non-empty text: a well-formed one, or its maximal ill-formed subpart.
// The ranges are those of Unicode's table of well-formed byte sequences; only the second byte's range
// depends on the lead byte.
Sequence NextSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {1, true};

    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return {1, false};
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return {i, false};
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool inRange = i == 1 ? byte >= low && byte <= high : byte >= 0x80 && byte <= 0xBF;
        if (!inRange) return {i, false};
    }
    return {length, true};
}

// The code point of a well-formed sequence: the lead byte's payload bits, then six bits per
// continuation byte.
char32_t CodePointOf(std::string_view sequence) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i) value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return value;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Sequence sequence = NextSequence(text);
        if (!sequence.wellFormed) return false;
        text.remove_prefix(sequence.length);
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Sequence sequence = NextSequence(text);
        if (sequence.wellFormed) {
            out.append(text.substr(0, sequence.length));
        } else {
            out.append(Utf8ReplacementCharacter);
        }
        text.remove_prefix(sequence.length);
    }
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    while (!text.empty()) {
        const Sequence sequence = NextSequence(text);
        if (sequence.wellFormed) out.push_back(CodePointOf(text.substr(0, sequence.length)));
        text.remove_prefix(sequence.length);
    }
}

}  // namespace platform
