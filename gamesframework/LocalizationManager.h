#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamesframework/ILocalizationManager.h"
#include "platform/localization/LocalizationTables.h"

namespace gamesframework {

// The games' view of a set of localization tables (the engine's, through LocalizationInstaller).
class LocalizationManager : public ILocalizationManager {
public:
    explicit LocalizationManager(platform::LocalizationTables& tables) : tables_(tables) {}

    // Built from the tables on the first call and kept: later changes to the tables do not show.
    std::vector<Locale> GetAvailableLocales() override;
    // Selection goes by the tables' current locales.
    void SelectLocale(const std::string& localeCode) override;
    void SelectLocale(int localeIndex) override;

private:
    platform::LocalizationTables& tables_;
    std::optional<std::vector<Locale>> availableLocales_;
};

}  // namespace gamesframework
