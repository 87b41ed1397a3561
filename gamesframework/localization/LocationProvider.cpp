/*
 * Serves texts from one key-to-text table per language and decides which language to use.
 * Construct has to run before Awake, which takes the language from the debug value or the game
 * configuration and then builds the tables. A registered resolver can map that language to a
 * supported one; ChooseLanguage also copes when there is none. A failed text lookup is logged and
 * answered with a message instead of an exception.
 */
#include "gamesframework/localization/LocationProvider.h"

#include <vector>

#include "gamesframework/localization/Language.h"
#include "gamesframework/localization/LocalizationLog.h"
#include "gamesframework/localization/SupportedLanguageResolverException.h"
#include "platform/core/GameObject.h"

namespace gamesframework {
namespace {

// Turns each backslash followed by the letter n into a real line break, so the four characters a,
// \, n, b become three. The search resumes just after the inserted break.
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

}  // namespace

void LocationProvider::Construct(logger::TbLogger& logger, GameConfig& gameConfig) {
    logger_ = &logger;
    gameConfig_ = &gameConfig;
}

void LocationProvider::Awake() {
    if (!logger_ || !gameConfig_) {
        LocalizationLog::Error(
            logger_, Tag + "The LocationProvider on '" + GetGameObject().Name() + "' was not injected; its text table stays empty");
        return;
    }
    // Set before the data check, so the language is known even when no table can be built.
    _systemLanguage = useDebugValues ? debugLanguage : gameConfig_->language;
    _locationCode = debugRegionCode;
    if (!_localizationData) {
        logger_->LogError(Tag + "The LocationProvider on '" + GetGameObject().Name() +
                          "' has no LocalizationData; its text table stays empty");
        return;
    }
    _localizationData->Initialize(*logger_);
    BuildLocalizationMap(*_localizationData);
}

std::string LocationProvider::GetLanguage() const { return _systemLanguage.empty() ? Language::English.ToString() : _systemLanguage; }

std::string LocationProvider::GetLanguageWithFallback() const {
    ISupportedLanguagesResolver* resolver = Resolver();
    if (!resolver) {
        throw SupportedLanguageResolverException(
            "No supported language registered, please make sure that RegisterSupportedLocation was called before calling this method");
    }
    // The language is passed on as stored; an empty one does not become English here as it does in
    // GetLanguage.
    return resolver->FilterSupportedLanguage(_systemLanguage);
}

std::string LocationProvider::ChooseLanguage(const logger::TbLogger& logger, std::string_view warningPrefix) const {
    // Only the exception type for a missing resolver is handled; a different one thrown by the
    // resolver reaches the caller.
    try {
        return GetLanguageWithFallback();
    } catch (const SupportedLanguageResolverException& error) {
        logger.LogWarning(std::string(warningPrefix) + error.what());
        return GetLanguage();
    }
}

// Stores a plain pointer without taking ownership. A resolver that is also a platform::Object has
// its life record kept, so Resolver can tell when it is gone; another kind must be unregistered
// before it is destroyed.
void LocationProvider::RegisterSupportedLocation(ISupportedLanguagesResolver& supportedLanguageResolver) {
    _supportedLanguageResolver = &supportedLanguageResolver;
    const auto* object = dynamic_cast<const platform::Object*>(&supportedLanguageResolver);
    resolverLife_ = object ? object->Life() : nullptr;
}

void LocationProvider::UnregisterSupportedLocation() {
    _supportedLanguageResolver = nullptr;
    resolverLife_.reset();
}

std::string LocationProvider::GetString(const std::string& language, const std::string& key) const {
    std::string failure;
    if (const auto table = _localizationMap.find(language); table == _localizationMap.end()) {
        failure = "there is no table for the language \"" + language + "\"";
    } else if (const auto text = table->second.find(key); text == table->second.end()) {
        failure = "the table of the language \"" + language + "\" has no such key";
    } else {
        return WithLineBreaks(text->second);
    }
    LocalizationLog::Error(logger_, Tag + "Localization entry: " + key + " error - " + failure);
    // The caller gets visible text rather than an empty string, so a result alone does not prove
    // that the key exists; StringKeyExists does.
    return "Localization entry: " + key + " Not Found";
}

bool LocationProvider::StringKeyExists(const std::string& language, const std::string& key) const {
    const auto table = _localizationMap.find(language);
    return table != _localizationMap.end() && table->second.contains(key);
}

std::string LocationProvider::GetString(const std::string& language, const std::string& key, const std::string& defaultKey) const {
    // The default key is tried just once: if it is absent too, the "Not Found" message names the
    // default key, not the original one.
    return GetString(language, StringKeyExists(language, key) ? key : defaultKey);
}

void LocationProvider::BuildLocalizationMap(const LocalizationData& data) {
    const std::vector<std::string>& languages = data.SupportedLanguages();
    // Entries are filtered before the columns are read, so Value()[i] below stays in range. With
    // three languages, an entry with two texts is left out of all tables, while the fourth text of
    // a longer one is ignored.
    std::vector<const LocalizationEntry*> complete;
    for (const LocalizationEntry& entry : data.Data()) {
        if (entry.Value().size() < languages.size()) {
            logger_->LogError(Tag + "Localization entry: " + entry.Key() + " skipped - it holds " + std::to_string(entry.Value().size()) +
                              " texts for " + std::to_string(languages.size()) + " languages");
            continue;
        }
        complete.push_back(&entry);
    }
    for (size_t i = 0; i < languages.size(); ++i) {
        Table& table = _localizationMap[languages[i]];
        table.clear();  // a code listed twice keeps only its last column
        // When a key occurs in several entries, the last one wins.
        for (const LocalizationEntry* entry : complete) table[entry->Key()] = entry->Value()[i];
    }
}

ISupportedLanguagesResolver* LocationProvider::Resolver() const {
    // Without a life record the pointer is returned as registered, since there is nothing to check
    // it against.
    if (resolverLife_ && !resolverLife_->alive) return nullptr;
    return _supportedLanguageResolver;
}

}  // namespace gamesframework
