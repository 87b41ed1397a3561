#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesframework/localization/LocalizationEntry.h"
#include "logger/TbLogger.h"
#include "platform/assets/Asset.h"
#include "platform/util/Json.h"

namespace gamesframework {

// The texts of a game's own key-to-text table: the supported language codes (the table's columns)
// and one entry per key holding one text per language, in column order.
class LocalizationData : public platform::Asset {
public:
    explicit LocalizationData(std::string name = {}) : Asset(std::move(name)) {}

    // Reads {"supportedLanguages": ["en", ...], "data": [{"key": "...", "value": ["...", ...]}, ...]};
    // throws platform::JsonError naming the field that is missing or of the wrong type. The entries
    // are taken as they are: one with too few texts is reported when a provider builds its table.
    static std::shared_ptr<LocalizationData> FromJson(const platform::Json& json);

    const std::vector<std::string>& SupportedLanguages() const { return _supportedLanguages; }
    void SetSupportedLanguages(std::vector<std::string> languages) { _supportedLanguages = std::move(languages); }
    const std::vector<LocalizationEntry>& Data() const { return _data; }
    void SetData(std::vector<LocalizationEntry> data) { _data = std::move(data); }
    const std::string& LocalizationCollectionPath() const { return localizationCollectionPath_; }
    void SetLocalizationCollectionPath(std::string path) { localizationCollectionPath_ = std::move(path); }

    // Keeps a copy of the logger, so the asset may outlive the container that handed it over.
    void Initialize(const logger::TbLogger& logger) { logger_ = logger; }
    // Replaces the languages and drops every entry.
    void AddLanguages(std::vector<std::string> languages);
    // Appends the entry when it holds exactly one text per language; otherwise logs
    // "Trying to add wrong entry." and adds nothing.
    void AddEntry(std::string key, std::vector<std::string> content);

    std::vector<std::string> _supportedLanguages;
    std::vector<LocalizationEntry> _data;

private:
    std::string localizationCollectionPath_ = "LocalizationCollectionPath";
    std::optional<logger::TbLogger> logger_;
};

}  // namespace gamesframework
