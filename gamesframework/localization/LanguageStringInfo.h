#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace gamesframework {

// The languages a localized picture set offers: display texts with their language codes, and the
// list of available language codes.
class LanguageStringInfo : public platform::Asset {
public:
    struct StringKeyValuePair {
        std::string readable;
        std::string code;

        // "[" + readable + ": " + code + "]"
        std::string ToString() const { return "[" + readable + ": " + code + "]"; }
    };

    explicit LanguageStringInfo(std::string name = {}) : Asset(std::move(name)) {}

    // A copy of languagesAvailable.
    std::vector<std::string> LanguagesAvailable() const { return languagesAvailable; }
    // The code at the index clamped into the list; nullopt when languageStrings is empty.
    std::optional<std::string> GetCodeByIndex(int index) const;
    // The index of the first pair whose code equals `code` exactly; -1 when there is none.
    int GetIndexByCode(std::string_view code) const;

    std::vector<StringKeyValuePair> languageStrings;
    std::vector<std::string> languagesAvailable;
};

}  // namespace gamesframework
