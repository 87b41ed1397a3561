#pragma once

#include <string>
#include <vector>

#include "gamesframework/Locale.h"

namespace gamesframework {

// The engine's localization tables as the games see them.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual std::vector<Locale> GetAvailableLocales() = 0;
    // Selects the available locale whose code equals the text exactly; none when nothing matches.
    virtual void SelectLocale(const std::string& localeCode) = 0;
    // Throws std::out_of_range for an index outside the list.
    virtual void SelectLocale(int localeIndex) = 0;
};

}  // namespace gamesframework
