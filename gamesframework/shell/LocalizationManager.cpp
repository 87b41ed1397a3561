/*
 * Puts a small interface over the localization tables and initializes them on first use, so
 * callers need no set-up call. Locale selection and string lookups go straight to the tables,
 * while the list of locales is copied once and kept. Errors pass through to the caller, except in
 * GetLocalizedAsset, which turns them into a warning and null.
 */
#include "gamesframework/shell/LocalizationManager.h"

#include <stdexcept>

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {

void LocalizationManager::Initialize() {
    if (isInitialized_) return;
    tables_.Initialize();
    // Set only after the tables have initialized, so if that throws, the next call tries again.
    isInitialized_ = true;
}

std::vector<Locale> LocalizationManager::GetAvailableLocales() {
    Initialize();
    if (!availableLocales_) {
        availableLocales_.emplace();
        for (const platform::LocaleIdentifier& locale : tables_.AvailableLocales()) {
            availableLocales_->push_back(Locale{locale.code, locale.name});
        }
    }
    return *availableLocales_;
}

void LocalizationManager::SelectLocale(const std::string& localeCode) {
    Initialize();
    const auto& locales = tables_.AvailableLocales();
    for (size_t i = 0; i < locales.size(); ++i) {
        // The first match wins if two locales share a code.
        if (locales[i].code == localeCode) {
            tables_.SelectLocale(i);
            return;
        }
    }
    // An unknown code clears the selection; the previous locale does not stay selected.
    tables_.SelectLocale(std::nullopt);
}

void LocalizationManager::SelectLocale(int localeIndex) {
    Initialize();
    const size_t count = tables_.AvailableLocales().size();
    // With three locales, 0 to 2 are accepted while -1 and 3 throw. The sign is tested before the
    // cast to an unsigned type.
    if (localeIndex < 0 || static_cast<size_t>(localeIndex) >= count) {
        throw std::out_of_range("LocalizationManager.SelectLocale: no locale at index " + std::to_string(localeIndex) + " of " +
                                std::to_string(count));
    }
    tables_.SelectLocale(static_cast<size_t>(localeIndex));
}

std::string LocalizationManager::GetLocalizedString(const std::string& entryKey, const std::string& tableName) {
    Initialize();
    return tables_.GetString(tableName, entryKey);
}

std::shared_ptr<platform::Asset> LocalizationManager::GetLocalizedAsset(const std::string& entryKey, const std::string& tableName,
                                                                        const platform::AssetType& type) {
    try {
        // Initialization is inside the try as well, so its failure also ends in null.
        Initialize();
        return tables_.LoadAsset(tableName, entryKey, type);
    } catch (...) {
        platform::EngineLog::Warning("Localization Manager - Coudn't find localized asset for entryKey = " + entryKey +
                                     " and tableName = " + tableName + platform::DescribeError(std::current_exception()));
        return nullptr;
    }
}

void LocalizationManager::AddLocalizedStringToTableForSelectedLocale(const std::vector<LocalizedString>& localizeStrings,
                                                                     const std::string& tableName) {
    Initialize();
    // An empty list returns before the locale is looked at, so it gives no warning even when none
    // is selected.
    if (localizeStrings.empty()) return;
    const platform::LocaleIdentifier* selected = tables_.SelectedLocale();
    if (!selected) {
        platform::EngineLog::Warning("Localization Manager - no locale is selected; " + std::to_string(localizeStrings.size()) +
                                     " strings are not added to the table '" + tableName + "'");
        return;
    }
    // The code is copied so that the loop does not read through a pointer into the tables while it
    // adds to them.
    const std::string code = selected->code;
    for (const LocalizedString& pair : localizeStrings) tables_.AddEntry(tableName, code, pair.Key, pair.Value);
}

}  // namespace gamesframework
