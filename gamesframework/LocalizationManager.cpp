/*
 * Wraps the engine's tables, caching the locale list for display while selecting directly on the
 * tables.
 */
#include "gamesframework/LocalizationManager.h"

#include <stdexcept>

namespace gamesframework {

std::vector<Locale> LocalizationManager::GetAvailableLocales() {
    // The optional tells "not built yet" from a list that was built and is empty.
    if (!availableLocales_) {
        availableLocales_.emplace();
        for (const platform::LocaleIdentifier& locale : tables_.AvailableLocales()) {
            availableLocales_->push_back(Locale{locale.code, locale.name});
        }
    }
    return *availableLocales_;
}

void LocalizationManager::SelectLocale(const std::string& localeCode) {
    const auto& locales = tables_.AvailableLocales();
    for (size_t i = 0; i < locales.size(); ++i) {
        // The match is exact and the first one wins: "en" does not select "en-US".
        if (locales[i].code == localeCode) {
            tables_.SelectLocale(i);
            return;
        }
    }
    // An unknown code clears the current selection; it does not keep the previous locale.
    tables_.SelectLocale(std::nullopt);
}

void LocalizationManager::SelectLocale(int localeIndex) {
    const size_t count = tables_.AvailableLocales().size();
    // With 3 locales, 0 to 2 pass while -1 and 3 throw; with none, any index throws.
    if (localeIndex < 0 || static_cast<size_t>(localeIndex) >= count) {
        throw std::out_of_range("LocalizationManager.SelectLocale: no locale at index " + std::to_string(localeIndex) + " of " +
                                std::to_string(count));
    }
    tables_.SelectLocale(static_cast<size_t>(localeIndex));
}

}  // namespace gamesframework
