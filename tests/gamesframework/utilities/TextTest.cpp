/*
 * Checks the string helpers: conversion to bytes and back, email and password rules, enum parsing,
 * cutting, the cypher, capitalising and stripping accents. Strings are UTF-8 in the tests, but the
 * helpers count 16-bit units, so many inputs hold letters whose byte count and unit count differ.
 * The two enum parsers look up names through the EnumNames table given for Side, and differ in how
 * they treat case and unknown names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamesframework/utilities/StringExtension.h"
#include "gamesframework/utilities/StringUtils.h"

namespace gamesframework {

// Declared out of value order, so the lowest value is not the first name.
enum class Side { Right = 2, Left = 1, Up = 3 };

// Gives the parsers the names of Side. The table keeps the order of declaration, so a fallback
// that took the first entry would yield Right and not the lowest value, Left.
template <>
struct EnumNames<Side> {
    static constexpr std::pair<Side, std::string_view> entries[] = {{Side::Right, "Right"}, {Side::Left, "Left"}, {Side::Up, "Up"}};
};

namespace {

TEST(UtilitiesStringUtils, BytesAreLittleEndianUnitsAndRoundTrip) {
    // "é" is one unit, "😀" two (a surrogate pair).
    const std::string text = "Aé😀";
    const std::vector<uint8_t> bytes = StringUtils::GetBytes(text);
    // The low byte of each unit comes first: 0x0041 gives 41 00 and 0x00E9 gives E9 00. The emoji
    // is U+1F600; less 0x10000 that is 0xF600, which splits into the units 0xD83D and 0xDE00,
    // written 3D D8 00 DE.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x41, 0x00, 0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(StringUtils::GetString(bytes), text);
    EXPECT_EQ(StringUtils::GetString(std::vector<uint8_t>{}), "");
}

TEST(UtilitiesStringUtils, GetStringOfAnOddByteCountIsRefused) {
    // Three bytes make one whole unit and half of another.
    EXPECT_THROW(StringUtils::GetString(std::vector<uint8_t>{0x41, 0x00, 0x42}), std::invalid_argument);
}

TEST(UtilitiesStringUtils, ValidatesEmailsAndPasswords) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The valid ones have a single @ with text before it and a dot with text on both sides after
    // it; further dots are fine on either side. Each refused one breaks one of these rules or
    // holds a space.
    for (const Case& c : {Case{"kid@example.com", true}, Case{"a@b.c.d", true}, Case{"a.b@c.d", true}, Case{"kid.example.com", false},
                          Case{"k id@example.com", false}, Case{"kid@example.", false}, Case{"@example.com", false},
                          Case{"kid@@example.com", false}, Case{"kid@.com", false}, Case{"kid@example", false}}) {
        EXPECT_EQ(StringUtils::IsValidEmail(c.text), c.valid) << c.text;
    }
    // Five characters are too few and six are enough, but a space spoils six. The last case shows
    // that letters beyond ASCII are accepted.
    for (const Case& c : {Case{"abcde", false}, Case{"abc de", false}, Case{"abcdef", true}, Case{"äöüßéè", true}}) {
        EXPECT_EQ(StringUtils::IsValidPassword(c.text), c.valid) << c.text;
    }
}

TEST(UtilitiesStringUtils, ParseEnumIgnoresCaseAndFallsBackToTheLowestValueOnStandardOutput) {
    EXPECT_EQ(StringUtils::ParseEnum<Side>("LEFT"), Side::Left);
    EXPECT_EQ(StringUtils::ParseEnum<Side>("up"), Side::Up);

    ::testing::internal::CaptureStdout();
    // Runs between the capture calls, because the fallback is reported on standard output. Left
    // has the value 1, the lowest, though Right is declared first.
    const Side parsed = StringUtils::ParseEnum<Side>("Down");
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(parsed, Side::Left);
    EXPECT_NE(out.find("'Down'"), std::string::npos) << out;
}

TEST(UtilitiesStringExtension, ToEnumMatchesNamesExactly) {
    EXPECT_EQ(StringExtension::ToEnum("Up", Side::Right), Side::Up);
    // Differs from the name only in case, so the second argument comes back; ParseEnum accepts the
    // same text.
    EXPECT_EQ(StringExtension::ToEnum("up", Side::Right), Side::Right);
    EXPECT_EQ(StringExtension::ToEnum("", Side::Left), Side::Left);
}

TEST(UtilitiesStringExtension, StartingAndEndingCharactersCountUnits) {
    EXPECT_EQ(StringExtension::GetEndingCharacters("puzzles", 2), "es");
    // Asking for more than the 7 units there are gives the whole text, not an error; only a
    // negative count throws.
    EXPECT_EQ(StringExtension::GetEndingCharacters("puzzles", 10), "puzzles");
    EXPECT_EQ(StringExtension::GetEndingCharacters("puzzles", 0), "");
    // Five units from the end. Counted in UTF-8 bytes, where ç takes two, the result would be
    // "çade".
    EXPECT_EQ(StringExtension::GetEndingCharacters("façade", 5), "açade");
    // Three bytes would end in the middle of ç.
    EXPECT_EQ(StringExtension::GetStartingCharacters("façade", 3), "faç");
    EXPECT_EQ(StringExtension::GetStartingCharacters("ab", 2), "ab");
    EXPECT_THROW(StringExtension::GetEndingCharacters("abc", -1), std::out_of_range);
    EXPECT_THROW(StringExtension::GetStartingCharacters("abc", -1), std::out_of_range);
}

TEST(UtilitiesStringExtension, CypherTwiceRestoresTheText) {
    const std::string text = "Niño 😀 42";
    const std::string hidden = StringExtension::Cypher(text, 0x5A5A);
    EXPECT_NE(hidden, text);
    EXPECT_EQ(StringExtension::Cypher(hidden, 0x5A5A), text);
    // Only the low 16 bits of the key count.
    EXPECT_EQ(StringExtension::Cypher(hidden, 0x15A5A), text);
    // Fits an exclusive or of unit and key: 0x41 ^ 0x20 = 0x61, the letter a. That is also why a
    // second pass with the same key undoes the first.
    EXPECT_EQ(StringExtension::Cypher("A", 0x20), "a");
}

TEST(UtilitiesStringExtension, FirstLetterToUpperTouchesOnlyTheFirstUnit) {
    // The rest of the text keeps its case, as "gAME" shows. The dotless ı has the plain capital I,
    // while the i after it stays small; empty text and a leading digit pass through.
    for (const auto& [input, expected] : std::vector<std::pair<std::string, std::string>>{{"a", "A"},
                                                                                          {"game", "Game"},
                                                                                          {"", ""},
                                                                                          {"gAME", "GAME"},
                                                                                          {"élan", "Élan"},
                                                                                          {"ıi", "Ii"},
                                                                                          {"яблоко", "Яблоко"},
                                                                                          {"1st", "1st"}}) {
        EXPECT_EQ(StringExtension::FirstLetterToUpper(input), expected) << input;
    }
}

TEST(UtilitiesStringExtension, RemoveDiacriticsKeepsBaseLetters) {
    // Covers composed letters, an e followed by a separate accent, and letters with two marks,
    // such as Ǖ and ệ, which lose both. й is и with a breve, so it changes too; ß, æ and ø have no
    // base letter with a mark to split off and stay.
    for (const auto& [input, expected] : std::vector<std::pair<std::string, std::string>>{{"ç", "c"},
                                                                                          {"ã", "a"},
                                                                                          {"Façade São Tomé", "Facade Sao Tome"},
                                                                                          {"plain", "plain"},
                                                                                          {"e\u0301", "e"},
                                                                                          {"Ǖ", "U"},
                                                                                          {"Việt", "Viet"},
                                                                                          {"й", "и"},
                                                                                          {"ß æ ø", "ß æ ø"}}) {
        EXPECT_EQ(StringExtension::RemoveDiacritics(input), expected) << input;
    }
}

}  // namespace
}  // namespace gamesframework
