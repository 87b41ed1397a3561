/*
 * Translates between positions in languageStrings and language codes.
 */
#include "gamesframework/localization/LanguageStringInfo.h"

#include <algorithm>

namespace gamesframework {

std::optional<std::string> LanguageStringInfo::GetCodeByIndex(int index) const {
    if (languageStrings.empty()) return std::nullopt;
    // The empty test has to come first, because size() - 1 would wrap around on an empty list.
    const size_t last = languageStrings.size() - 1;
    // With three pairs, -4 gives 0 and 7 gives 2.
    const size_t clamped = index < 0 ? 0 : std::min(static_cast<size_t>(index), last);
    return languageStrings[clamped].code;
}

int LanguageStringInfo::GetIndexByCode(std::string_view code) const {
    const auto found =
        std::find_if(languageStrings.begin(), languageStrings.end(), [code](const StringKeyValuePair& pair) { return pair.code == code; });
    return found == languageStrings.end() ? -1 : static_cast<int>(found - languageStrings.begin());
}

}  // namespace gamesframework
