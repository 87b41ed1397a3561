/*
 * Checks Format, which fills numbered items in a pattern, against tables of pattern, arguments and
 * expected text. Row formats each pattern while its table is being built, and ExpectAll then
 * compares the stored results. The tables go from plain items and alignment through default float
 * text and standard specifiers to custom digit patterns. Malformed patterns are tested apart,
 * because they throw and need their calls delayed until a handler is in place.
 */
#include "platform/util/StringFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

struct FormatCase {
    std::string pattern;
    std::string actual;
    std::string expected;
};

// Formats at once and keeps the result beside the expectation. An exception from Format therefore
// leaves the test before ExpectAll has compared a single row, so only valid patterns belong in
// these tables.
template <class... Args>
FormatCase Row(const char* pattern, const char* expected, const Args&... args) {
    // The struct holds the actual text before the expected one, while the parameters come in the
    // other order.
    return {pattern, Format(pattern, args...), expected};
}

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
void ExpectAll(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) EXPECT_EQ(c.actual, c.expected) << "pattern: " << c.pattern;
}

TEST(UtilStringFormatTest, CompositeItemsAlignmentAndEscapes) {
    const std::string text = "str";
    const std::string_view view = "view";
    const char* none = nullptr;
    // A positive width pads on the left and a negative one on the right, and text longer than the
    // width is kept whole. Width counts characters, not bytes. A null C string prints as nothing,
    // and an unsigned char prints as a number while a char prints as a letter.
    ExpectAll({
        Row("plain text", "plain text"),
        Row("Hello {0}!", "Hello World!", "World"),
        Row("{1}{0}{1}", "212", 1, 2),
        Row("{0}/{1}/{2}", "str/view/", text, view, none),
        Row("{0} {1} {2}", "True False x", true, false, 'x'),
        Row("[{0,5}]", "[   42]", 42),
        Row("[{0,-5}]", "[42   ]", 42),
        Row("[{0 , -4 :F1}]", "[1.5 ]", 1.5),
        Row("[{0,2}]", "[abcdef]", "abcdef"),
        Row("[{0,3}]", "[ \xC3\xA9t]", "\xC3\xA9t"),  // "ét": two characters, three bytes
        Row("{{{0}}}", "{7}", 7),
        Row("}}{{", "}{"),
        Row("{0}", "-9223372036854775808", std::numeric_limits<int64_t>::min()),
        Row("{0}", "18446744073709551615", std::numeric_limits<uint64_t>::max()),
        Row("{0} {1}", "200 -5", static_cast<unsigned char>(200), static_cast<short>(-5)),
    });
}

// A float is printed with the digits a float needs, so 0.1f gives 0.1 and not the longer text of
// its double value. Doubles turn to exponent form between 1e14 and 1e15. For floats 1e7f already
// does, yet 16777216.0f, which needs all eight digits, stays plain. Negative zero loses its sign.
TEST(UtilStringFormatTest, DefaultFloatTextIsShortestWithoutTrailingPointZero) {
    ExpectAll({
        Row("{0}", "100", 100.0),
        Row("{0}", "1.5", 1.5f),
        Row("{0}", "-0.25", -0.25f),
        Row("{0}", "0.1", 0.1f),
        Row("{0}", "0.1", 0.1),
        Row("{0}", "0.30000000000000004", 0.1 + 0.2),
        Row("{0}", "0.33333334", 1.0f / 3.0f),
        Row("{0}", "16777216", 16777216.0f),
        Row("{0}", "1234567", 1234567.0f),
        Row("{0}", "1E+07", 1e7f),
        Row("{0}", "100000000000000", 1e14),
        Row("{0}", "1E+15", 1e15),
        Row("{0}", "1.5E+20", 1.5e20),
        Row("{0}", "3.4028235E+38", FLT_MAX),
        Row("{0}", "0.0001", 0.0001),
        Row("{0}", "1E-05", 0.00001),
        Row("{0}", "0", -0.0),
        Row("{0} {1} {2}", "NaN Infinity -Infinity", std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity(),
            -std::numeric_limits<double>::infinity()),
    });
}

// F and N default to two decimals, and D counts digits without the sign, so -7 with d3 gives -007.
// Rounding works on the stored binary value, which is why 1.005 gives 1.00. A result that rounds
// to zero drops its minus sign, and a carry can add a group: 999.95 with N1 becomes 1,000.0.
TEST(UtilStringFormatTest, StandardSpecifiers) {
    ExpectAll({
        Row("{0:F2}", "3.14", 3.14159),
        Row("{0:F}", "2.50", 2.5f),
        Row("{0:f3}", "7.000", 7),
        Row("{0:F0}", "3", 2.5),  // exact tie: away from zero, not to even
        Row("{0:F0}", "-3", -2.5),
        Row("{0:F2}", "0.13", 0.125),
        Row("{0:F2}", "1.00", 1.005),  // stored as 1.00499999999999989...
        Row("{0:F1}", "0.1", 0.05f),   // stored as 0.0500000007...
        Row("{0:F2}", "10.00", 9.999),
        Row("{0:F0}", "10", 9.5),
        Row("{0:F2}", "0.00", -0.001),
        Row("{0:F2}", "NaN", std::numeric_limits<float>::quiet_NaN()),
        Row("{0:D5}", "00042", 42),
        Row("{0:d3}", "-007", -7),
        Row("{0:D}", "123", 123),
        Row("{0:D2}", "123", 123u),
        Row("{0:N}", "1,234,567.89", 1234567.891),
        Row("{0:N0}", "-1,234", -1234),
        Row("{0:N0}", "123,456", 123456),
        Row("{0:N0}", "100", 100),
        Row("{0:N1}", "1,000.0", 999.95),
    });
}

// A 0 forces a digit and a # shows one only where it is needed, so 0.5 with #.## gives .5 and zero
// gives an empty string. Too few places before the point never cut the number: 12345 with 0000
// stays 12345. Ties round away from zero, as 5.25 with 00.0 gives 05.3.
TEST(UtilStringFormatTest, CustomNumericPatterns) {
    ExpectAll({
        Row("{0:0000}", "0042", 42),
        Row("{0:0000}", "-0042", -42),
        Row("{0:0000}", "12345", 12345),
        Row("{0:0.00}", "3.14", 3.14159),
        Row("{0:0.00}", "2.00", 2),
        Row("{0:#.##}", "3.14", 3.14159),
        Row("{0:#.##}", "3.1", 3.1),
        Row("{0:#.##}", "3", 3.0f),
        Row("{0:#.##}", ".5", 0.5),
        Row("{0:#.##}", "", 0),
        Row("{0:00.0}", "05.3", 5.25),
        Row("{0:00.0}", "123.5", 123.456),
        Row("{0:0.0#}", "1.5", 1.5),
        Row("{0:0.0#}", "1.26", 1.256),
        Row("{0:0.##}", "0", -0.001),
        Row("{0:0}", "3", 2.5),
        Row("{0:.00}", ".50", 0.5),
        Row("{0:0.0}", "Infinity", std::numeric_limits<double>::infinity()),
    });
}

TEST(UtilStringFormatTest, MalformedPatternsThrowNamingThePattern) {
    // Each pattern stands twice: once as the text to look for in the message and once inside the
    // lambda, which delays the throwing call until the try block runs it. Besides broken braces,
    // the table holds specifiers that do not suit their argument, such as D2 with 1.5 or F2 with
    // text.
    const std::vector<std::pair<const char*, std::function<std::string()>>> cases = {
        {"{0", [] { return Format("{0", 1); }},
        {"{", [] { return Format("{"); }},
        {"a}b", [] { return Format("a}b"); }},
        {"{a}", [] { return Format("{a}", 1); }},
        {"{-1}", [] { return Format("{-1}", 1); }},
        {"{0 1}", [] { return Format("{0 1}", 1); }},
        {"{1}", [] { return Format("{1}", 1); }},
        {"{0}", [] { return Format("{0}"); }},
        {"{0,}", [] { return Format("{0,}", 1); }},
        {"{0:F2", [] { return Format("{0:F2", 1.0); }},
        {"{0:F{1}}", [] { return Format("{0:F{1}}", 1.0, 2); }},
        {"{0:X}", [] { return Format("{0:X}", 255); }},
        {"{0:P1}", [] { return Format("{0:P1}", 0.5); }},
        {"{0:F123}", [] { return Format("{0:F123}", 1.0); }},
        {"{0:D2}", [] { return Format("{0:D2}", 1.5); }},
        {"{0:F2}", [] { return Format("{0:F2}", "text"); }},
        {"{0:0}", [] { return Format("{0:0}", true); }},
        {"{0:0.0.0}", [] { return Format("{0:0.0.0}", 1.0); }},
        {"{0:00x}", [] { return Format("{0:00x}", 1); }},
        {"{0:.}", [] { return Format("{0:.}", 1); }},
        {"{9999999}", [] { return Format("{9999999}", 1); }},
    };
    for (const auto& [pattern, format] : cases) {
        try {
            const std::string result = format();
            ADD_FAILURE() << "no error for " << pattern << ", got \"" << result << "\"";
        } catch (const FormatError& e) {
            // The message must hold the whole pattern in double quotes; any other exception type
            // escapes the handler and fails the test.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + pattern + "\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform
