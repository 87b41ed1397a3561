#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "gamesframework/utilities/TypeSafeEnum.h"

namespace gamesframework {

// The languages the framework knows, named by their two-letter codes.
class Language : public TypeSafeEnum {
public:
    // The same languages as a plain enumeration, for serialized data.
    enum class LanguageEnum : int32_t { English = 0, Portuguese, Spanish, French, German, Chinese, Japanese, Afrikaans };

    static const Language English;
    static const Language Portuguese;
    static const Language Spanish;
    static const Language French;
    static const Language German;
    static const Language Chinese;
    static const Language Japanese;
    static const Language Afrikaans;

    // The eight languages in value order.
    static std::span<const Language> Elements();
    // The language whose name is exactly `name` ("pt", not "PT" or "pt-BR"); English for any other text.
    static const Language& FromString(std::string_view name);
    // Elements()[value]; English for a value outside 0..7.
    static const Language& FromInt(int value);

    std::string Culture() const { return std::string(culture_); }
    int32_t Identifier() const { return Value(); }

private:
    constexpr Language(int32_t value, std::string_view name, std::string_view culture) : TypeSafeEnum(value, name), culture_(culture) {}

    std::string_view culture_;
};

inline constexpr Language Language::English{0, "en", "en-US"};
inline constexpr Language Language::Portuguese{1, "pt", "pt-BR"};
inline constexpr Language Language::Spanish{2, "es", "es"};
inline constexpr Language Language::French{3, "fr", "fr"};
inline constexpr Language Language::German{4, "de", "de"};
inline constexpr Language Language::Chinese{5, "zh", "zh"};
inline constexpr Language Language::Japanese{6, "ja", "ja"};
inline constexpr Language Language::Afrikaans{7, "af", "af"};

}  // namespace gamesframework
