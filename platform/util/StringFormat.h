#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A malformed composite pattern, an argument index out of range, or a specifier that does not apply.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FormatArgKind { Signed, Unsigned, Float, Double, Bool, Char, Text };

// One argument of Format, viewed without copying: it must not outlive the value it was made from.
class FormatArg {
public:
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T value) : kind_(FormatArgKind::Signed), signed_(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) : kind_(FormatArgKind::Unsigned), unsigned_(value) {}
    FormatArg(float value) : kind_(FormatArgKind::Float), double_(value) {}
    FormatArg(double value) : kind_(FormatArgKind::Double), double_(value) {}
    FormatArg(bool value) : kind_(FormatArgKind::Bool), bool_(value) {}
    FormatArg(char value) : kind_(FormatArgKind::Char), char_(value) {}
    FormatArg(const char* value) : kind_(FormatArgKind::Text), text_(value != nullptr ? value : "") {}
    FormatArg(const std::string& value) : kind_(FormatArgKind::Text), text_(value) {}
    FormatArg(std::string_view value) : kind_(FormatArgKind::Text), text_(value) {}

    FormatArgKind Kind() const { return kind_; }
    int64_t Signed() const { return signed_; }
    uint64_t Unsigned() const { return unsigned_; }
    double Number() const { return double_; }  // Float and Double; a float is held exactly.
    bool Bool() const { return bool_; }
    char Char() const { return char_; }
    std::string_view Text() const { return text_; }

private:
    FormatArgKind kind_;
    union {
        int64_t signed_;
        uint64_t unsigned_;
        double double_;
        bool bool_;
        char char_;
    };
    std::string_view text_;
};

// C# composite formatting in the invariant culture: "{0}", "{1,5}", "{0,-5}", "{{", "}}", and the
// specifiers F/f[n], D/d[n], N/n[n] (n up to 99) and custom patterns of '0', '#' and one '.'
// ("0.00", "#.##"). F, N and custom patterns round the exact binary value half away from zero, so 0.125
// gives "0.13" but 1.005, stored as 1.00499999..., gives "1.00". A float or double without specifier
// is the shortest text that reads back to it ("0.1", "100", "1E+15"). A value that shows as zero has
// no minus sign. Alignment counts UTF-8 characters. Text, bool and char take no specifier.
// Throws FormatError, naming the pattern, on a malformed pattern, a bad index or a bad specifier.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatArgs(pattern, list);
}

}  // namespace platform
