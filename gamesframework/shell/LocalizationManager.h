#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/localization/LocalizationTables.h"

namespace gamesframework {

// The games' view of a set of localization tables (the engine's, through LocalizationInstaller).
// Every operation first initializes the tables.
class LocalizationManager : public ILocalizationManager {
public:
    explicit LocalizationManager(platform::LocalizationTables& tables) : tables_(tables) {}

    using ILocalizationManager::GetLocalizedAsset;

    // Built from the tables on the first call and kept: later changes to the tables do not show.
    std::vector<Locale> GetAvailableLocales() override;
    // Selection goes by the tables' current locales.
    void SelectLocale(const std::string& localeCode) override;
    void SelectLocale(int localeIndex) override;
    // Missing entries fall back as the tables do (a warning and the empty text when none has it).
    std::string GetLocalizedString(const std::string& entryKey, const std::string& tableName) override;
    // Every error is caught: a warning on the engine log, and null.
    std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string& entryKey, const std::string& tableName,
                                                       const platform::AssetType& type) override;
    // Adds each pair in order to the table for the selected locale; with no locale selected, a
    // warning and nothing added.
    void AddLocalizedStringToTableForSelectedLocale(const std::vector<LocalizedString>& localizeStrings,
                                                    const std::string& tableName) override;

    // Waits for the tables' initialization the first time.
    void Initialize();

private:
    platform::LocalizationTables& tables_;
    bool isInitialized_ = false;
    std::optional<std::vector<Locale>> availableLocales_;
};

}  // namespace gamesframework
