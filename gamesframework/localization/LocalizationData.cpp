/*
 * Builds a table of localized texts from parsed JSON, or lets code fill one step by step. FromJson
 * checks the shape field by field and throws at the first mismatch, so a caller gets a whole
 * object or none. When filling by hand, AddLanguages has to come before AddEntry, because an entry
 * is measured against the current languages and a new language list drops the entries.
 */
#include "gamesframework/localization/LocalizationData.h"

#include <string_view>

#include "gamesframework/localization/LocalizationLog.h"

namespace gamesframework {
namespace {

// Returns a reference rather than a copy, so `object` must outlive its use.
const platform::Json& RequireArray(const platform::Json& object, std::string_view key, const std::string& where) {
    const platform::Json* value = platform::json_detail::Find(object, key);
    if (value == nullptr) throw platform::JsonError(where + "missing key '" + std::string(key) + "'");
    if (!value->is_array()) throw platform::JsonError(where + "key '" + std::string(key) + "' is not an array");
    return *value;
}

// One element of the wrong type rejects the whole array. The prefix and position combine into
// messages such as "LocalizationData: data[3]: value[1] is not a string".
std::vector<std::string> ReadTexts(const platform::Json& array, const std::string& where) {
    std::vector<std::string> texts;
    texts.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_string()) throw platform::JsonError(where + "[" + std::to_string(i) + "] is not a string");
        texts.push_back(array[i].get<std::string>());
    }
    return texts;
}

constexpr const char* kContext = "LocalizationData: ";

LocalizationEntry ReadEntry(const platform::Json& json, size_t index) {
    const std::string name = "data[" + std::to_string(index) + "]";
    if (!json.is_object()) throw platform::JsonError(kContext + name + " is not an object");
    const std::string where = kContext + name + ": ";
    LocalizationEntry entry;
    // Require is not told which entry it reads, so its error is thrown again with the entry's
    // position in front.
    try {
        entry._key = platform::Require<std::string>(json, "key");
    } catch (const platform::JsonError& error) {
        throw platform::JsonError(where + error.what());
    }
    entry._value = ReadTexts(RequireArray(json, "value", where), where + "value");
    return entry;
}

}  // namespace

std::shared_ptr<LocalizationData> LocalizationData::FromJson(const platform::Json& json) {
    const std::string context = kContext;
    if (!json.is_object()) throw platform::JsonError(context + "the data is not a JSON object");
    auto data = std::make_shared<LocalizationData>();
    data->_supportedLanguages = ReadTexts(RequireArray(json, "supportedLanguages", context), context + "supportedLanguages");
    const platform::Json& entries = RequireArray(json, "data", context);
    data->_data.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        data->_data.push_back(ReadEntry(entries[i], i));
    }
    return data;
}

void LocalizationData::AddLanguages(std::vector<std::string> languages) {
    _supportedLanguages = std::move(languages);
    // Old entries hold their texts in the old column order, so they cannot stay under a new
    // language list.
    _data.clear();
}

void LocalizationData::AddEntry(std::string key, std::vector<std::string> content) {
    // The match must be exact: with three languages, both two and four texts are refused.
    if (content.size() != _supportedLanguages.size()) {
        // Before Initialize there is no logger copy, and the null sends the message to the engine
        // log.
        LocalizationLog::Error(logger_ ? &*logger_ : nullptr, "Trying to add wrong entry.");
        return;
    }
    LocalizationEntry entry;
    entry._key = std::move(key);
    entry._value = std::move(content);
    _data.push_back(std::move(entry));
}

}  // namespace gamesframework
