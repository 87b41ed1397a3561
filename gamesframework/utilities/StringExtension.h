#pragma once

#include <string>
#include <string_view>

#include "gamesframework/utilities/EnumNames.h"

namespace gamesframework {

// Text functions over the 16-bit units of UTF-8 texts. They touch no engine object: any thread.
class StringExtension {
public:
    StringExtension() = delete;

    // The value whose name is exactly the text (case-sensitive); otherwise defaultValue.
    template <NamedEnum T>
    static T ToEnum(std::string_view strEnumValue, T defaultValue) {
        return FindEnumValue<T>(strEnumValue, false).value_or(defaultValue);
    }

    // The last tail_length units when the text is longer, else the text; a negative length throws
    // std::out_of_range.
    static std::string GetEndingCharacters(std::string_view source, int tail_length);
    // The first length units when the text is longer, else the text; a negative length throws
    // std::out_of_range.
    static std::string GetStartingCharacters(std::string_view source, int length);
    // Each unit exclusive-ored with the low 16 bits of x; applying it twice with the same x restores the text.
    static std::string Cypher(std::string_view s, int x);
    // The first unit upper-cased, the rest unchanged.
    static std::string FirstLetterToUpper(std::string_view str);
    // Precomposed letters become their base letter and non-spacing marks are dropped.
    static std::string RemoveDiacritics(std::string_view text);
};

}  // namespace gamesframework
