/*
 * Reads the palette text and filters it in two stages: unusable entries are dropped one by one
 * with a warning, while a missing or emptied list rejects the whole palette. Parse runs both lists
 * through the same reader, which relies on IsValidEntry, so the caller gets either two non-empty
 * lists or nothing.
 */
#include "games/coloringbook/ColorData.h"

#include <algorithm>
#include <cctype>

#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"

namespace games::coloringbook {
namespace {

// nullopt stands for a missing key or a value that is no array; an array whose entries were all
// dropped gives an empty list instead. Kept entries stay in file order, duplicates included.
std::optional<std::vector<std::string>> ReadEntries(const platform::Json& json, const char* key) {
    if (!json.contains(key) || !json.at(key).is_array()) return std::nullopt;
    std::vector<std::string> entries;
    for (const platform::Json& entry : json.at(key)) {
        if (!entry.is_string()) {
            platform::EngineLog::Warning(std::string("ColorData: an entry of '") + key + "' is not a text; it is left out");
            continue;
        }
        const std::string text = entry.get<std::string>();
        if (!ColorData::IsValidEntry(text)) {
            platform::EngineLog::Warning(std::string("ColorData: the entry '") + text + "' of '" + key +
                                         "' is no colour of six or eight hexadecimal digits; it is left out");
            continue;
        }
        entries.push_back(text);
    }
    return entries;
}

}  // namespace

bool ColorData::IsValidEntry(const std::string& entry) {
    if (entry.find('#') == std::string::npos) return !entry.empty();
    std::string digits;
    for (char c : entry) {
        if (c != '#' && !std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
    }
    // all_of also holds for an empty text, so it is the length test that turns away a lone "#".
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    return allHex && (digits.size() == 6 || digits.size() == 8);
}

std::optional<ColorData> ColorData::Parse(std::string_view json) {
    std::string error;
    const std::optional<platform::Json> document = platform::TryParseJson(json, &error);
    if (!document || !document->is_object()) {
        // `error` stays empty when the text is valid JSON of another kind, such as an array, hence
        // the substitute wording.
        platform::EngineLog::Error("ColorData: the palette is not a JSON object (" + (error.empty() ? "not an object" : error) +
                                   "); the tools do not start");
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> colors = ReadEntries(*document, "colors");
    std::optional<std::vector<std::string>> randomColors = ReadEntries(*document, "random_colors");
    if (!colors || !randomColors || colors->empty() || randomColors->empty()) {
        platform::EngineLog::Error(
            "ColorData: the palette needs at least one usable entry in 'colors' and in 'random_colors'; the tools do not start");
        return std::nullopt;
    }
    return ColorData{std::move(*colors), std::move(*randomColors)};
}

}  // namespace games::coloringbook
