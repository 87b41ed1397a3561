#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/localization/Locale.h"
#include "gamesframework/localization/LocalizedString.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"

namespace gamesframework {

// The engine's localization tables as the games see them. An empty table name means the default
// table of its kind.
class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual std::vector<Locale> GetAvailableLocales() = 0;
    // Selects the available locale whose code equals the text exactly; none when nothing matches.
    virtual void SelectLocale(const std::string& localeCode) = 0;
    // Throws std::out_of_range for an index outside the list.
    virtual void SelectLocale(int localeIndex) = 0;
    virtual std::string GetLocalizedString(const std::string& entryKey, const std::string& tableName) = 0;
    // The asset of the entry for the selected locale, or null (with a warning) when it cannot be had.
    virtual std::shared_ptr<platform::Asset> GetLocalizedAsset(const std::string& entryKey, const std::string& tableName,
                                                               const platform::AssetType& type) = 0;
    virtual void AddLocalizedStringToTableForSelectedLocale(const std::vector<LocalizedString>& localizeStrings,
                                                            const std::string& tableName) = 0;

    template <class T>
    std::shared_ptr<T> GetLocalizedAsset(const std::string& entryKey, const std::string& tableName) {
        return std::dynamic_pointer_cast<T>(GetLocalizedAsset(entryKey, tableName, platform::AssetType::Of<T>()));
    }
};

}  // namespace gamesframework
