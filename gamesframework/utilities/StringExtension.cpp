/*
 * Edits text by converting it to 16-bit units, working on those and converting back. Lengths
 * therefore count units, not bytes or visible characters: "é" as one code point counts as 1, and a
 * character above U+FFFF counts as 2.
 */
#include "gamesframework/utilities/StringExtension.h"

#include <stdexcept>

#include "gamesframework/utilities/UnicodeTables.h"
#include "gamesframework/utilities/Utf16.h"

namespace gamesframework {

namespace {

// Must reject negatives before the cast: -1 as size_t would be the largest value, and the callers
// would then return the whole text.
size_t CheckedLength(int length, const char* operation) {
    if (length < 0)
        throw std::out_of_range(std::string("StringExtension::") + operation + " needs a length of 0 or more, got " +
                                std::to_string(length));
    return static_cast<size_t>(length);
}

}  // namespace

std::string StringExtension::GetEndingCharacters(std::string_view source, int tail_length) {
    const size_t length = CheckedLength(tail_length, "GetEndingCharacters");
    const std::u16string units = Utf16::FromUtf8(source);
    if (units.size() <= length) return std::string(source);
    // For "abcde" and a tail of 3, the cut starts at unit 5 - 3 = 2 and gives "cde". The early
    // return above keeps this subtraction from wrapping.
    return Utf16::ToUtf8(std::u16string_view(units).substr(units.size() - length));
}

std::string StringExtension::GetStartingCharacters(std::string_view source, int length) {
    const size_t count = CheckedLength(length, "GetStartingCharacters");
    const std::u16string units = Utf16::FromUtf8(source);
    if (units.size() <= count) return std::string(source);
    return Utf16::ToUtf8(std::u16string_view(units).substr(0, count));
}

std::string StringExtension::Cypher(std::string_view s, int x) {
    std::u16string units = Utf16::FromUtf8(s);
    // Going through unsigned makes negative keys well defined: -1 gives 0xFFFF.
    const auto key = static_cast<char16_t>(static_cast<unsigned>(x) & 0xFFFFu);
    for (char16_t& unit : units) unit ^= key;
    return Utf16::ToUtf8(units);
}

std::string StringExtension::FirstLetterToUpper(std::string_view str) {
    std::u16string units = Utf16::FromUtf8(str);
    if (!units.empty()) units[0] = UnicodeTables::ToUpper(units[0]);
    return Utf16::ToUtf8(units);
}

std::string StringExtension::RemoveDiacritics(std::string_view text) {
    std::u16string kept;
    for (const char16_t unit : Utf16::FromUtf8(text)) {
        if (UnicodeTables::IsNonSpacingMark(unit)) continue;
        const char16_t base = UnicodeTables::BaseLetterOf(unit);
        // A base of 0 means the unit has no base letter, so it is kept. U+00E9 becomes "e", and
        // "e" followed by U+0301 also ends as "e".
        kept += base != 0 ? base : unit;
    }
    return Utf16::ToUtf8(kept);
}

}  // namespace gamesframework
