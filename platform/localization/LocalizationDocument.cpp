/*
 * Turns parsed JSON into a LocalizationContent and throws at the first fault, so a caller gets
 * either the whole content or an exception. Read checks the top-level keys, then reads the locales
 * and tables, then matches the default names against the tables just read, and last lets the
 * content check itself. A dotted path such as stringTables.Strings.en travels down with the JSON,
 * so that a message can say where the fault is.
 */
#include "platform/localization/LocalizationDocument.h"

#include <initializer_list>
#include <string_view>

#include "platform/localization/LocalizationError.h"

namespace platform {
namespace {

// An empty `where` means the document's root. Any other path is quoted, which gives for example:
// 'locales[1].code' is not a string.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw LocalizationError(
        "The localization document is refused: " + (where.empty() ? std::string("its top level ") : "'" + where + "' ") + what);
}

std::string Inside(const std::string& where, const std::string& key) { return where + "." + key; }

void RequireObject(const Json& json, const std::string& where) {
    if (!json.is_object()) Fail(where, "is not a JSON object");
}

// Every key of the object is one of `known`; each of `required` is there.
void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, std::initializer_list<std::string_view> required,
               const std::string& where) {
    // An optional key is in `known` but not in `required`, so a misspelt one such as fallbackLocal
    // is refused here instead of being passed over in silence.
    for (const auto& [key, value] : object.items()) {
        bool listed = false;
        for (std::string_view name : known) listed = listed || key == name;
        if (!listed) Fail(where, "has the unknown key '" + key + "'");
    }
    for (std::string_view name : required) {
        if (!object.contains(name)) Fail(where, "lacks the key '" + std::string(name) + "'");
    }
}

std::string ReadString(const Json& json, const std::string& where) {
    if (!json.is_string()) Fail(where, "is not a string");
    return json.get<std::string>();
}

std::vector<LocaleIdentifier> ReadLocales(const Json& json) {
    // Repeated codes are not looked for here; the entries are kept in document order.
    if (!json.is_array() || json.empty()) Fail("locales", "is not an array of at least one locale");
    std::vector<LocaleIdentifier> locales;
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string where = "locales[" + std::to_string(i) + "]";
        RequireObject(json[i], where);
        CheckKeys(json[i], {"code", "name"}, {"code", "name"}, where);
        locales.push_back({ReadString(json[i].at("code"), where + ".code"), ReadString(json[i].at("name"), where + ".name")});
    }
    return locales;
}

LocalizedTables ReadTables(const Json& json, const std::string& where) {
    RequireObject(json, where);
    LocalizedTables tables;
    for (const auto& [name, table] : json.items()) {
        const std::string tableWhere = Inside(where, name);
        RequireObject(table, tableWhere);
        // The table is made before its locales are read, so a table without any locale still
        // exists and can be named as a default.
        LocalizedTable& locales = tables[name];
        for (const auto& [code, entries] : table.items()) {
            const std::string localeWhere = Inside(tableWhere, code);
            RequireObject(entries, localeWhere);
            LocalizedEntries& out = locales[code];
            for (const auto& [key, value] : entries.items()) out.emplace(key, ReadString(value, Inside(localeWhere, key)));
        }
    }
    return tables;
}

std::string ReadDefaultTable(const Json& json, const char* key, const LocalizedTables& tables, const char* kind) {
    // The key serves as its own path in messages. It is present because Read has run CheckKeys
    // with it among the required keys.
    std::string name = ReadString(json.at(key), key);
    if (!tables.contains(name)) Fail(key, "names the " + std::string(kind) + " table '" + name + "', which the document does not hold");
    return name;
}

}  // namespace

LocalizationContent LocalizationDocument::Read(const Json& json) {
    RequireObject(json, "");
    // This must come before the at() calls below, which count on the required keys being there;
    // only fallbackLocale needs its own contains().
    CheckKeys(json, {"locales", "fallbackLocale", "defaultStringTable", "defaultAssetTable", "stringTables", "assetTables"},
              {"locales", "defaultStringTable", "defaultAssetTable", "stringTables", "assetTables"}, "");
    LocalizationContent content;
    content.locales = ReadLocales(json.at("locales"));
    if (json.contains("fallbackLocale")) content.fallbackLocale = ReadString(json.at("fallbackLocale"), "fallbackLocale");
    content.stringTables = ReadTables(json.at("stringTables"), "stringTables");
    content.assetTables = ReadTables(json.at("assetTables"), "assetTables");
    // The default names are resolved against the filled tables, so both ReadTables calls must come
    // first.
    content.defaultStringTable = ReadDefaultTable(json, "defaultStringTable", content.stringTables, "string");
    content.defaultAssetTable = ReadDefaultTable(json, "defaultAssetTable", content.assetTables, "asset");
    content.Check();
    return content;
}

// The callback stays unnamed because nothing here is resolved through it: asset addresses are kept
// as plain strings.
std::shared_ptr<Asset> LocalizationDocument::ReadAsset(const Json& json, const std::function<std::string(const std::string&)>&) {
    return std::make_shared<LocalizationDocument>(Read(json));
}

}  // namespace platform
