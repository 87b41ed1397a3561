/*
 * Expands a C#-style pattern such as "{0,8:F2}" into text. FormatArgs copies the literal text and
 * starts an ItemReader at each item, which parses it, has ArgumentText render the argument, pads
 * the result and tells where scanning resumes. Numbers with a set count of decimals go through
 * ToFixed, which splits them into sign and digit strings, and Join, which reassembles them;
 * floating values without a specifier take their shortest round-trip form instead. Faults in the
 * pattern end in Fail, which throws, so no partial text is returned.
 */
#include "platform/util/StringFormat.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

constexpr size_t MaxIndex = 999'999;
constexpr int MaxAlignment = 99'999;

[[noreturn]] void Fail(std::string_view pattern, const std::string& reason) {
    throw FormatError("Format pattern \"" + std::string(pattern) + "\": " + reason);
}

bool IsNumber(FormatArgKind kind) {
    return kind == FormatArgKind::Signed || kind == FormatArgKind::Unsigned || kind == FormatArgKind::Float ||
           kind == FormatArgKind::Double;
}

bool IsInteger(FormatArgKind kind) { return kind == FormatArgKind::Signed || kind == FormatArgKind::Unsigned; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number laid out in fixed point: sign and plain digit strings.
struct FixedNumber {
    // Kept apart from the digits so that zero padding lands between the sign and the number: -5
    // under D3 is "-005".
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Binary digits after the point in the exact value; its exact decimal expansion has as many digits.
int FractionBits(double magnitude) {
    if (magnitude == 0.0) return 0;
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    // Scaling by 2^53 makes the mantissa a whole number without loss, so its trailing zero bits
    // locate the lowest set bit. For 0.125, frexp gives 0.5 and exponent -2, bits is 2^52,
    // lowestBit is -2 - 53 + 52 = -3, and the result is 3.
    const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
    const int lowestBit = exponent - 53 + std::countr_zero(bits);
    return std::max(0, -lowestBit);
}

// Adds one unit in the last place of a digit string that may hold one '.'.
void IncrementLastDigit(std::string& text) {
    // Carries leftwards through nines and across the point: "9.9" becomes "0.0" and then gains a
    // leading 1, giving "10.0".
    for (size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

std::string ToCharsFixed(double magnitude, int decimals) {
    char buffer[512];  // 309 integer digits, the point and at most 100 decimals
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// The exact binary value rounded to `decimals` places, half away from zero. So 1.005 (stored as
// 1.00499999999999989...) gives "1.00", while 0.125 (exact) gives "0.13".
std::string RoundedFixed(double magnitude, int decimals) {
    // A value with exactly k binary places has k decimal places and ends in 5, so a tie needs
    // exactly decimals + 1 of them. 0.125 at two places has 3 and is a tie, which to_chars alone
    // would round to even, "0.12".
    if (FractionBits(magnitude) != decimals + 1) return ToCharsFixed(magnitude, decimals);  // correctly rounded, no tie
    // An exact tie: the expansion ends in a 5 just past the last kept place.
    std::string text = ToCharsFixed(magnitude, decimals + 1);
    text.pop_back();
    // With no decimals kept the point goes too: 2.5 is cut to "2.", then "2", and the increment
    // makes "3".
    if (text.back() == '.') text.pop_back();
    IncrementLastDigit(text);
    return text;
}

FixedNumber ToFixed(const FormatArg& arg, int decimals) {
    FixedNumber number;
    if (IsInteger(arg.Kind())) {
        const bool negative = arg.Kind() == FormatArgKind::Signed && arg.Signed() < 0;
        // Negating in unsigned arithmetic also works for the lowest int64 value, whose magnitude
        // 2^63 does not fit a signed one. Integers stay off the double path, which would lose
        // digits above 2^53.
        const uint64_t magnitude = arg.Kind() == FormatArgKind::Unsigned ? arg.Unsigned()
                                   : negative                            ? 0 - static_cast<uint64_t>(arg.Signed())
                                                                         : static_cast<uint64_t>(arg.Signed());
        number.negative = negative;
        number.integer = std::to_string(magnitude);
        number.fraction.assign(static_cast<size_t>(decimals), '0');
        return number;
    }
    const std::string text = RoundedFixed(std::fabs(arg.Number()), decimals);
    const size_t point = text.find('.');
    number.integer = text.substr(0, point);
    if (point != std::string::npos) number.fraction = text.substr(point + 1);
    // A value that shows as zero shows no sign.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    number.negative = std::signbit(arg.Number()) && !zero;
    return number;
}

std::string Join(const FixedNumber& number, bool grouped) {
    std::string text = number.negative ? "-" : "";
    const size_t size = number.integer.size();
    for (size_t i = 0; i < size; ++i) {
        // A comma goes in when the count of digits still to come is a multiple of three: 1234567
        // gets one before its second and fifth digits, giving "1,234,567".
        if (grouped && i > 0 && (size - i) % 3 == 0) text += ',';
        text += number.integer[i];
    }
    if (!number.fraction.empty()) text += "." + number.fraction;
    return text;
}

// C#'s general layout of the shortest round-trip digits: plain notation unless the decimal exponent is
// below -4, or reaches both the digit count and the type's precision (15 for double, 7 for float);
// then "1.5E+20" / "1E-05".
std::string ShortestText(const FormatArg& arg) {
    const double value = arg.Number();
    if (value == 0.0) return "0";
    // A float is narrowed back from double so that to_chars finds the shortest digits for a float:
    // 0.1f gives "0.1", not "0.10000000149011612".
    const bool isFloat = arg.Kind() == FormatArgKind::Float;
    char buffer[64];
    const auto result =
        isFloat ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<float>(value)), std::chars_format::scientific)
                : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = scientific.find('e');
    std::string digits(scientific.substr(0, e));
    std::erase(digits, '.');
    int exponent = 0;
    // Starts past the 'e' and the sign, because from_chars does not accept a '+'; the sign is
    // applied afterwards.
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;

    std::string text = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the point
    // The double 1.5e20 has 2 digits and scale 21, above 15, so it turns scientific; 0.0001 has
    // scale -3 and stays plain, while 0.00001 has -4 and does not.
    if (scale > std::max(count, isFloat ? 7 : 15) || scale < -3) {
        text += digits[0];
        if (count > 1) text += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        return text + std::to_string(magnitude);
    }
    // The digits 125 come out as "0.0125" at scale -1, "12500" at scale 5 and "12.5" at scale 2.
    if (scale <= 0) return text + "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
    if (scale >= count) return text + digits + std::string(static_cast<size_t>(scale - count), '0');
    return text + digits.substr(0, static_cast<size_t>(scale)) + "." + digits.substr(static_cast<size_t>(scale));
}

std::string DefaultNumberText(const FormatArg& arg) {
    if (IsInteger(arg.Kind())) return Join(ToFixed(arg, 0), false);
    if (std::isnan(arg.Number())) return "NaN";
    if (std::isinf(arg.Number())) return arg.Number() < 0 ? "-Infinity" : "Infinity";
    return ShortestText(arg);
}

// NaN and the infinities read the same under every numeric specifier.
bool IsNonFinite(const FormatArg& arg) { return !IsInteger(arg.Kind()) && !std::isfinite(arg.Number()); }

// A pattern of '0' (a digit always shown), '#' (a digit shown when significant) and one '.'.
std::string CustomNumberText(const FormatArg& arg, std::string_view specifier, std::string_view pattern) {
    // At least one digit place is needed, so "." alone is refused. This comes before the NaN test,
    // so a bad specifier throws whatever the value.
    const bool valid = specifier.find_first_not_of("0#.") == std::string_view::npos &&
                       std::count(specifier.begin(), specifier.end(), '.') <= 1 && specifier.find_first_of("0#") != specifier.npos;
    if (!valid) Fail(pattern, "unsupported format specifier '" + std::string(specifier) + "'");
    if (IsNonFinite(arg)) return DefaultNumberText(arg);

    const size_t point = specifier.find('.');
    const std::string_view integerPart = specifier.substr(0, point);
    const std::string_view fractionPart = point == specifier.npos ? std::string_view() : specifier.substr(point + 1);
    const size_t firstZero = integerPart.find('0');
    // Places from the first '0' to the point are required, as are those from the point to the last
    // '0'. "#0.0#" needs one integer digit and one decimal and allows two decimals: 2 gives "2.0"
    // and 3.14159 gives "3.14".
    const size_t minInteger = firstZero == integerPart.npos ? 0 : integerPart.size() - firstZero;
    const size_t lastZero = fractionPart.rfind('0');
    const size_t minFraction = lastZero == fractionPart.npos ? 0 : lastZero + 1;

    FixedNumber number = ToFixed(arg, static_cast<int>(fractionPart.size()));
    // Leading zeros go, even a lone one, before padding back to the minimum; for "0" the search
    // gives npos, which min turns into the whole length. So 0.5 is ".5" under "#.##" but "0.5"
    // under "0.##", and 0 under "#" is empty.
    const size_t significant = number.integer.find_first_not_of('0');
    number.integer.erase(0, std::min(significant, number.integer.size()));
    if (number.integer.size() < minInteger) number.integer.insert(0, minInteger - number.integer.size(), '0');
    while (number.fraction.size() > minFraction && number.fraction.back() == '0') number.fraction.pop_back();
    return Join(number, false);
}

// Reads "F2"-style specifiers: a letter and up to two digits; precision -1 when absent.
bool ParseStandard(std::string_view specifier, char& letter, int& precision) {
    if (specifier.empty() || !std::isalpha(static_cast<unsigned char>(specifier[0]))) return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
    precision = -1;
    const std::string_view digits = specifier.substr(1);
    if (digits.empty()) return true;
    // After a false return NumberText checks for a leading letter, so "F123" fails there instead
    // of being read as a custom pattern.
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    precision = std::stoi(std::string(digits));
    return true;
}

std::string NumberText(const FormatArg& arg, std::string_view specifier, std::string_view pattern) {
    if (specifier.empty()) return DefaultNumberText(arg);
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(specifier, letter, precision)) {
        if (std::isalpha(static_cast<unsigned char>(specifier[0])))
            Fail(pattern, "unsupported format specifier '" + std::string(specifier) + "'");
        return CustomNumberText(arg, specifier, pattern);
    }
    if (letter == 'D') {
        if (!IsInteger(arg.Kind())) Fail(pattern, "specifier '" + std::string(specifier) + "' needs an integer argument");
        FixedNumber number = ToFixed(arg, 0);
        const auto width = static_cast<size_t>(std::max(precision, 0));
        if (number.integer.size() < width) number.integer.insert(0, width - number.integer.size(), '0');
        return Join(number, false);
    }
    if (letter != 'F' && letter != 'N') Fail(pattern, "unsupported format specifier '" + std::string(specifier) + "'");
    if (IsNonFinite(arg)) return DefaultNumberText(arg);
    // Two decimals when the specifier names none. 1234.5 under N0 is a tie, so it rounds up and is
    // grouped as "1,235".
    return Join(ToFixed(arg, precision < 0 ? 2 : precision), letter == 'N');
}

std::string ArgumentText(const FormatArg& arg, std::string_view specifier, std::string_view pattern) {
    if (IsNumber(arg.Kind())) return NumberText(arg, specifier, pattern);
    if (!specifier.empty()) Fail(pattern, "specifier '" + std::string(specifier) + "' needs a number argument");
    switch (arg.Kind()) {
        case FormatArgKind::Bool:
            return arg.Bool() ? "True" : "False";
        case FormatArgKind::Char:
            return std::string(1, arg.Char());
        default:
            return std::string(arg.Text());
    }
}

// Width in characters: UTF-8 continuation bytes do not count.
size_t DisplayWidth(std::string_view text) {
    // The two bytes of "é" count as one. Each code point counts as one character, however wide it
    // is drawn.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// Reads one "{index[,alignment][:specifier]}" item starting just after its '{'.
class ItemReader {
public:
    ItemReader(std::string_view pattern, size_t position) : pattern_(pattern), position_(position) {}

    size_t Position() const { return position_; }

    // Appends to out only once the item is parsed and rendered, so a Fail leaves out as it was.
    // The syntax is read through its '}' before the index is checked, so a malformed item is
    // reported ahead of an index out of range.
    void Read(std::span<const FormatArg> args, std::string& out) {
        const size_t index = ReadNumber("an argument index", MaxIndex);
        SkipSpaces();
        int alignment = 0;
        if (Peek() == ',') {
            ++position_;
            SkipSpaces();
            const bool left = Peek() == '-';
            if (left) ++position_;
            alignment = static_cast<int>(ReadNumber("an alignment", MaxAlignment));
            if (left) alignment = -alignment;
            SkipSpaces();
        }
        std::string_view specifier;
        if (Peek() == ':') {
            const size_t start = ++position_;
            // A specifier runs to the next brace and cannot hold one. With no brace left position_
            // becomes npos, which Expected treats as the end of the pattern.
            position_ = pattern_.find_first_of("{}", start);
            if (position_ == pattern_.npos || pattern_[position_] == '{') Expected("'}'");
            specifier = pattern_.substr(start, position_ - start);
        }
        if (Peek() != '}') Expected("'}'");
        ++position_;
        if (index >= args.size()) {
            Fail(pattern_, "argument index " + std::to_string(index) + " is out of range, " + std::to_string(args.size()) + " given");
        }

        const std::string text = ArgumentText(args[index], specifier, pattern_);
        // "{0,5}" puts three spaces before "ab" and "{0,-5}" puts three after it; text wider than
        // the alignment is kept whole.
        const size_t width = static_cast<size_t>(std::abs(alignment));
        const size_t padding = width > DisplayWidth(text) ? width - DisplayWidth(text) : 0;
        if (alignment > 0) out.append(padding, ' ');
        out += text;
        if (alignment < 0) out.append(padding, ' ');
    }

private:
    // The '\0' given past the end matches no syntax character, so the callers' comparisons and
    // loops stop there without a bounds check.
    char Peek() const { return position_ < pattern_.size() ? pattern_[position_] : '\0'; }

    void SkipSpaces() {
        while (Peek() == ' ') ++position_;
    }

    [[noreturn]] void Expected(const std::string& what) const {
        if (position_ >= pattern_.size()) Fail(pattern_, "unclosed '{', expected " + what + " at the end");
        Fail(pattern_, "expected " + what + " at position " + std::to_string(position_) + ", found '" + pattern_[position_] + "'");
    }

    size_t ReadNumber(const std::string& what, size_t limit) {
        if (!IsDigit(Peek())) Expected(what);
        size_t value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + static_cast<size_t>(Peek() - '0');
            // Checked after each digit, before the next multiplication, so a long run of digits
            // cannot overflow value.
            if (value > limit) Fail(pattern_, "expected " + what + " of at most " + std::to_string(limit));
            ++position_;
        }
        return value;
    }

    std::string_view pattern_;
    size_t position_;
};

}  // namespace

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    size_t position = 0;
    while (position < pattern.size()) {
        const size_t brace = pattern.find_first_of("{}", position);
        out.append(pattern.substr(position, brace - position));
        if (brace == pattern.npos) break;
        const char c = pattern[brace];
        // Pairs are taken from the left: "{{0}" yields a literal '{' and then fails on its lone
        // '}', while "{0}}}" is an item followed by a literal '}'.
        if (brace + 1 < pattern.size() && pattern[brace + 1] == c) {  // "{{" or "}}"
            out += c;
            position = brace + 2;
            continue;
        }
        if (c == '}') Fail(pattern, "unmatched '}' at position " + std::to_string(brace));
        ItemReader reader(pattern, brace + 1);
        reader.Read(args, out);
        position = reader.Position();
    }
    return out;
}

}  // namespace platform
