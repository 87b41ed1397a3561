/*
 * Converts between UTF-8 and 16-bit units one code point at a time. FromUtf8 uses DecodeOne and
 * splits values from 0x10000 up into surrogate pairs; ToUtf8 joins such pairs again and writes
 * each code point with Encode. DecodeOne advances by at least one byte per call, which is what
 * lets the FromUtf8 loop end on malformed input.
 */
#include "gamesframework/utilities/Utf16.h"

#include <cstdint>

namespace gamesframework {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `index` and advances it; surrogate code points are accepted on purpose.
char32_t DecodeOne(std::string_view text, size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest value that needs this sequence length; the check after the
        // loop uses it to reject overlong forms.
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a lead:
        // E2 41 gives U+FFFD and then "A".
        if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    // C0 80 decodes to 0, below its minimum of 0x80, so the whole sequence becomes one U+FFFD.
    if (value < minimum || value > 0x10FFFF) return kReplacement;
    return value;
}

void Encode(char32_t value, std::string& out) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
    std::u16string units;
    // Enough for any input, since no sequence yields more units than it has bytes: four bytes give
    // two units at most.
    units.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        const char32_t value = DecodeOne(text, index);
        if (value < 0x10000) {
            units += static_cast<char16_t>(value);
        } else {
            // U+1F600 has offset 0xF600: the top bits 0x3D give 0xD83D and the low ten bits 0x200
            // give 0xDE00.
            const char32_t offset = value - 0x10000;
            units += static_cast<char16_t>(0xD800 + (offset >> 10));
            units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t index = 0; index < units.size(); ++index) {
        const char32_t unit = units[index];
        if (IsHighSurrogate(unit) && index + 1 < units.size() && IsLowSurrogate(units[index + 1])) {
            // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra increment skips the low half, which is already used.
            Encode(0x10000 + ((unit - 0xD800) << 10) + (units[index + 1] - 0xDC00), text);
            ++index;
        } else {
            Encode(unit, text);
        }
    }
    return text;
}

}  // namespace gamesframework
