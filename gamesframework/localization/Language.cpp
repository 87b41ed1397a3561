/*
 * Looks up languages by name or by number in one table and falls back to its first element,
 * English, when nothing matches.
 */
#include "gamesframework/localization/Language.h"

#include <array>

namespace gamesframework {
namespace {

// FromInt uses a value as a position here, so a new language must sit at the index equal to its
// value.
constexpr std::array<Language, 8> kElements{Language::English, Language::Portuguese, Language::Spanish,  Language::French,
                                            Language::German,  Language::Chinese,    Language::Japanese, Language::Afrikaans};

}  // namespace

std::span<const Language> Language::Elements() { return kElements; }

const Language& Language::FromString(std::string_view name) {
    const Language* found = FindByName(Elements(), name);
    return found ? *found : kElements[0];
}

const Language& Language::FromInt(int value) {
    if (value < 0 || static_cast<size_t>(value) >= kElements.size()) return kElements[0];
    return kElements[static_cast<size_t>(value)];
}

}  // namespace gamesframework
