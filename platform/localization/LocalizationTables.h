#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/core/Event.h"
#include "platform/localization/LocalizationContent.h"

namespace platform {

// The engine's localization: the available locales and the selected one (or none), named string
// tables and named asset tables (per locale), each kind with a default table, and a fallback locale.
// A table name left empty means the default table of its kind. Main loop only.
class LocalizationTables {
public:
    // Set at start-up; Initialize runs it once.
    void SetInitializer(std::function<void(LocalizationTables&)> initializer);
    // Runs the initializer on the first call, synchronously; an initializer that throws is logged
    // as an error and the tables stay as they are.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Replaces the locales, fallback, default names and tables; the selection keeps its locale when
    // the new list has its code, else none is selected. Throws LocalizationError (and changes
    // nothing) for content that does not check.
    void Apply(LocalizationContent content);

    void AddLocale(std::string code, std::string name);
    const std::vector<LocaleIdentifier>& AvailableLocales() const { return content_.locales; }
    const LocaleIdentifier* SelectedLocale() const { return selected_ ? &content_.locales[*selected_] : nullptr; }
    // An index outside the list is refused with a log line and changes nothing.
    void SelectLocale(std::optional<size_t> index);
    // Raised after the selection changes to another locale or to none.
    Event<>& SelectedLocaleChanged() { return selectedLocaleChanged_; }
    // The locale whose entries stand in for missing ones (also while none is selected); empty: none.
    const std::string& FallbackLocale() const { return content_.fallbackLocale; }

    const std::string& DefaultStringTable() const { return content_.defaultStringTable; }
    const std::string& DefaultAssetTable() const { return content_.defaultAssetTable; }

    // Adds or replaces the text of a key in a string table (made when it is new) for a listed locale;
    // an unlisted locale or an empty key is refused with a log line.
    void AddEntry(const std::string& table, const std::string& localeCode, const std::string& key, std::string text);
    // The text for the selected locale, else the fallback locale's; when neither has it, a warning
    // naming the table, key and locales, and the empty text.
    std::string GetString(const std::string& table, const std::string& key) const;
    // The asset whose content address the table holds for the key (selected locale, else fallback),
    // loaded now through the engine's content system. Throws LocalizationError for a missing table
    // or entry, ContentError when the content cannot give the asset.
    std::shared_ptr<Asset> LoadAsset(const std::string& table, const std::string& key, const AssetType& type) const;

private:
    // The entry of the selected locale, else of the fallback; null when neither has one.
    const std::string* Find(const LocalizedTable& table, const std::string& key) const;
    // Which locales were looked in, for messages.
    std::string LocalesLookedIn() const;

    LocalizationContent content_;
    std::optional<size_t> selected_;
    Event<> selectedLocaleChanged_;
    std::function<void(LocalizationTables&)> initializer_;
    bool initialized_ = false;
    bool initializing_ = false;
};

}  // namespace platform
