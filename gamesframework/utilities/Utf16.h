#pragma once

#include <string>
#include <string_view>

namespace gamesframework {

// Conversions between the library's UTF-8 texts and 16-bit text units. A lone surrogate unit is kept as
// its own three-byte sequence, so any unit sequence survives the round trip; bytes that are not UTF-8
// become U+FFFD.
class Utf16 {
public:
    Utf16() = delete;

    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view units);
};

}  // namespace gamesframework
