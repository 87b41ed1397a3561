/*
 * Converts text to bytes and back, and checks the form of e-mail addresses and passwords, all on
 * the 16-bit units that Utf16 produces. GetBytes and GetString share one layout, two bytes per
 * unit with the low byte first, so a change to one must be matched in the other.
 */
#include "gamesframework/utilities/StringUtils.h"

#include <algorithm>
#include <stdexcept>

#include "gamesframework/utilities/Utf16.h"

namespace gamesframework {

namespace {

// Unicode white space, as regular expressions match it with \s.
bool IsWhiteSpace(char16_t unit) {
    return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

}  // namespace

std::vector<uint8_t> StringUtils::GetBytes(std::string_view str) {
    const std::u16string units = Utf16::FromUtf8(str);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        // U+20AC gives 0xAC and then 0x20.
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string StringUtils::GetString(std::span<const uint8_t> bytes) {
    // Checked before the loop, which reads bytes[i + 1] at each step and would run past the end on
    // an odd count.
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("StringUtils::GetString needs an even number of bytes, got " + std::to_string(bytes.size()));
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16::ToUtf8(units);
}

bool StringUtils::IsValidEmail(std::string_view email) {
    const std::u16string units = Utf16::FromUtf8(email);
    if (std::any_of(units.begin(), units.end(), IsWhiteSpace)) return false;
    const size_t at = units.find(u'@');
    // Exactly one '@' is allowed, with at least one unit before it.
    if (at == 0 || at == std::u16string::npos || units.find(u'@', at + 1) != std::u16string::npos) return false;
    // The domain is "x(.y)+" with x and y non-empty and free to hold dots: some dot that is neither its
    // first nor its last unit.
    const std::u16string_view domain = std::u16string_view(units).substr(at + 1);
    // The size test comes first so that size() - 2 cannot wrap. For "a.b" the middle part is "."
    // and passes; for ".ab" it is "a" and fails.
    return domain.size() >= 3 && domain.substr(1, domain.size() - 2).find(u'.') != std::u16string_view::npos;
}

bool StringUtils::IsValidPassword(std::string_view password) {
    const std::u16string units = Utf16::FromUtf8(password);
    // Only U+0020 is looked for here, not the wider set in IsWhiteSpace.
    return units.size() >= 6 && units.find(u' ') == std::u16string::npos;
}

}  // namespace gamesframework
