#pragma once

#include <cstdint>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamesframework/utilities/EnumNames.h"
#include "platform/di/TypeName.h"

namespace gamesframework {

// Text helpers over the 16-bit units of UTF-8 texts. They touch no engine object: any thread.
class StringUtils {
public:
    StringUtils() = delete;

    // Each 16-bit unit of the text as two bytes, low byte first.
    static std::vector<uint8_t> GetBytes(std::string_view str);
    // The reverse of GetBytes; an odd number of bytes throws std::invalid_argument.
    static std::string GetString(std::span<const uint8_t> bytes);

    // Characters other than '@' and white space, '@', such characters, then one or more groups of '.'
    // followed by such characters; the whole text.
    static bool IsValidEmail(std::string_view email);
    // At least 6 units and no blank.
    static bool IsValidPassword(std::string_view password);

    // The value named by the text, ignoring case. On failure the error goes to standard output (not the
    // engine log) and the enumeration's lowest value is returned.
    template <NamedEnum T>
    static T ParseEnum(std::string_view value) {
        if (auto parsed = FindEnumValue<T>(value, true)) return *parsed;
        std::cout << "Requested value '" << value << "' was not found in " << platform::TypeName<T>() << ".\n";
        return FirstEnumValue<T>();
    }
};

}  // namespace gamesframework
