#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationDocument.h"

namespace host {

// The library cannot start: its embedded default content is missing or broken.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Wires a new engine for the games: reads the embedded default content, sets the default font, fills
// the application container, registers the entry scene and makes the entry object the host addresses.
class LibraryStartup {
public:
    static constexpr const char* kConfigsFile = "GameConfigs.json";
    static constexpr const char* kCatalogFile = "catalog.json";
    static constexpr const char* kBundleConfigsFile = "BundleConfigs.json";
    static constexpr const char* kEntryObject = "GameInitializer";
    // The catalog address of the localization document (a data asset of the embedded content).
    static constexpr const char* kLocalizationAddress = "Localization";
    // The catalog address of the engine's default font, which texts without a font use.
    static constexpr const char* kTextFontAddress = "Fonts/Text";

    // Throws StartupError naming the file and what is wrong.
    static void Start(platform::Engine& engine);

    static gamesframework::GameConfigList ReadGameConfigs(const std::filesystem::path& file);
    // Loads the localization document now, from the catalog's embedded content.
    static std::shared_ptr<const platform::LocalizationDocument> ReadLocalization(platform::ContentSystem& content);
};

}  // namespace host
