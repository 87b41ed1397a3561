#pragma once

#include <string>
#include <string_view>

namespace platform {

// U+FFFD, the character written in place of bytes that are not UTF-8.
inline constexpr std::string_view Utf8ReplacementCharacter = "\xEF\xBF\xBD";

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// The text with each ill-formed sequence replaced by U+FFFD, one replacement per maximal ill-formed
// subpart as Unicode recommends, so a cut sequence never swallows the ASCII byte after it.
std::string ReplaceInvalidUtf8(std::string_view text);

// Replaces `out` with the code points of the text's well-formed sequences; ill-formed ones are left
// out, each maximal ill-formed subpart at once, as ReplaceInvalidUtf8 cuts them.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace platform
