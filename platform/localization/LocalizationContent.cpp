/*
 * Checks localization content for consistency and throws at the first breach, so the error names
 * one problem even if there are more. Check gathers the listed locale codes first, because the
 * fallback locale and both kinds of table are then tested against that set.
 */
#include "platform/localization/LocalizationContent.h"

#include <set>

#include "platform/localization/LocalizationError.h"

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw LocalizationError("The localization content is refused: " + what); }

// Asset tables hold content addresses, which cannot be empty.
void CheckTables(const LocalizedTables& tables, const char* kind, bool addresses, const std::set<std::string, std::less<>>& codes) {
    for (const auto& [name, table] : tables) {
        if (name.empty()) Fail(std::string("a ") + kind + " table has the empty name");
        for (const auto& [code, entries] : table) {
            const std::string where = std::string("the ") + kind + " table '" + name + "'";
            // A listed locale may be absent from a table; only the reverse, a table with an
            // unlisted locale, is refused.
            if (!codes.contains(code)) Fail(where + " holds the locale '" + code + "', which is not listed");
            for (const auto& [key, value] : entries) {
                if (key.empty()) Fail(where + " has an entry with the empty key for '" + code + "'");
                // An empty text in a string table passes, as addresses is false there.
                if (addresses && value.empty()) {
                    Fail(where + " gives the entry '" + key + "' of '" + code + "' the empty address");
                }
            }
        }
    }
}

}  // namespace

void LocalizationContent::Check() const {
    std::set<std::string, std::less<>> codes;
    for (const LocaleIdentifier& locale : locales) {
        if (locale.code.empty()) Fail("a locale has the empty code");
        // insert reports false when the code is already in the set, which reveals the duplicate.
        if (!codes.insert(locale.code).second) Fail("the locale '" + locale.code + "' is listed twice");
    }
    if (!fallbackLocale.empty() && !codes.contains(fallbackLocale)) Fail("the fallback locale '" + fallbackLocale + "' is not listed");
    if (defaultStringTable.empty() || defaultAssetTable.empty()) Fail("a default table name is empty");
    CheckTables(stringTables, "string", false, codes);
    CheckTables(assetTables, "asset", true, codes);
}

}  // namespace platform
