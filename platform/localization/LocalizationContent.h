#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct LocaleIdentifier {
    std::string code;  // e.g. "pt-BR"
    std::string name;
};

// One table's entries of one locale: key -> text (string tables) or key -> content address (asset tables).
using LocalizedEntries = std::map<std::string, std::string, std::less<>>;
// A named table: its entries by locale code.
using LocalizedTable = std::map<std::string, LocalizedEntries, std::less<>>;
using LocalizedTables = std::map<std::string, LocalizedTable, std::less<>>;

// Everything the localization tables hold apart from the selection.
struct LocalizationContent {
    static constexpr const char* kDefaultStringTable = "Strings";
    static constexpr const char* kDefaultAssetTable = "Assets";

    std::vector<LocaleIdentifier> locales;
    std::string fallbackLocale;  // empty: none
    std::string defaultStringTable = kDefaultStringTable;
    std::string defaultAssetTable = kDefaultAssetTable;
    LocalizedTables stringTables;
    LocalizedTables assetTables;

    // Throws LocalizationError for an empty or repeated locale code, a fallback that is not listed,
    // an empty table name, a table holding an unlisted locale, an empty key or an empty asset address.
    void Check() const;
};

}  // namespace platform
