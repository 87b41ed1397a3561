#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gamesframework/localization/ISupportedLanguagesResolver.h"
#include "gamesframework/localization/LocalizationData.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"

namespace gamesframework {

// The library's own key-to-text table of the open game, one per game. The table is built once, when
// the provider is created, from its LocalizationData: one table per language code, key to text.
// The current language is the game config's (or the debug language).
class LocationProvider : public platform::Component {
public:
    void Construct(logger::TbLogger& logger, GameConfig& gameConfig);

    void Awake() override;

    // The current language code; "en" when none is set.
    std::string GetLanguage() const;
    // The registered resolver's choice for the current language (as the resolver gives it, even
    // empty); throws SupportedLanguageResolverException when no resolver is registered.
    std::string GetLanguageWithFallback() const;
    // GetLanguageWithFallback; without a resolver, logs warningPrefix + the exception's message as a
    // warning through `logger` and returns GetLanguage.
    std::string ChooseLanguage(const logger::TbLogger& logger, std::string_view warningPrefix) const;
    // Keeps the resolver, replacing an earlier one, until UnregisterSupportedLocation. A resolver
    // that is an engine object counts as unregistered once it is destroyed.
    void RegisterSupportedLocation(ISupportedLanguagesResolver& supportedLanguageResolver);
    void UnregisterSupportedLocation();
    // Nothing to resolve: the language and region are fixed when the provider is created.
    void ResolveLanguage() {}
    const std::string& GetRegion() const { return _locationCode; }

    // The key's text in the language's table, with each backslash + 'n' turned into a line break.
    // A missing table or key logs an error and gives "Localization entry: " + key + " Not Found".
    std::string GetString(const std::string& language, const std::string& key) const;
    bool StringKeyExists(const std::string& language, const std::string& key) const;
    // The key's text when the language's table holds it, else the text of defaultKey.
    std::string GetString(const std::string& language, const std::string& key, const std::string& defaultKey) const;

    std::shared_ptr<LocalizationData> _localizationData;
    bool useDebugValues = false;
    std::string debugLanguage;
    std::string debugRegionCode;
    // The prefix of its error messages.
    std::string Tag = "[LocationProvider] ";

private:
    using Table = std::unordered_map<std::string, std::string>;

    void BuildLocalizationMap(const LocalizationData& data);
    ISupportedLanguagesResolver* Resolver() const;

    logger::TbLogger* logger_ = nullptr;
    GameConfig* gameConfig_ = nullptr;
    std::unordered_map<std::string, Table> _localizationMap;
    std::string _systemLanguage;
    std::string _locationCode;
    ISupportedLanguagesResolver* _supportedLanguageResolver = nullptr;
    // The resolver's life when it is an engine object, null otherwise.
    std::shared_ptr<const platform::ObjectLife> resolverLife_;
};

}  // namespace gamesframework
