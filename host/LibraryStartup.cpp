/*
 * Prepares an engine in dependent steps. Configs and catalog are read first, then data types are
 * registered so that the localization document can be loaded, then the application container is
 * filled, and last the scenes and the entry object are made. Broken configs, catalog, bundle
 * settings or localization stop the start with a StartupError, while a missing font is only
 * logged. The entry object comes at the end because its component needs the services bound before
 * it.
 */
#include "host/LibraryStartup.h"

#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleInstaller.h"
#include "bundles/BundleSystemException.h"
#include "bundles/RemoteLoadPath.h"
#include "bundles/TextureReference.h"
#include "gamesframework/levels/LevelInfoList.h"
#include "gamesframework/sceneflow/GamesEntryScene.h"
#include "gamesframework/shell/LocalizationInstaller.h"
#include "host/AllGames.h"
#include "host/GameInitializer.h"
#include "host/Installers.h"
#include "logger/LoggerInstaller.h"
#include "platform/core/GameObject.h"
#include "platform/text/FontSystem.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"

namespace host {
namespace {

// The second argument only names the kind of file in error messages. Missing and malformed files
// give different texts.
platform::Json ReadJsonFile(const std::filesystem::path& file, const char* what) {
    const std::optional<std::string> text = platform::ReadWholeFile(file);
    if (!text) throw StartupError(std::string("The ") + what + " file '" + file.string() + "' is missing or unreadable");
    std::string error;
    std::optional<platform::Json> json = platform::TryParseJson(*text, &error);
    if (!json) throw StartupError(std::string("The ") + what + " file '" + file.string() + "' is malformed: " + error);
    return std::move(*json);
}

// Returns a reference into the given JSON, so the caller must keep that value alive while using
// the array.
const platform::Json& RequireArray(const platform::Json& json, const char* key, const std::filesystem::path& file) {
    if (!json.is_object() || !json.contains(key) || !json.at(key).is_array()) {
        throw StartupError("The file '" + file.string() + "' needs an array '" + key + "'");
    }
    return json.at(key);
}

// Without its font the library still runs; its texts draw nothing.
void SetDefaultFont(platform::Engine& engine) {
    try {
        // The cast itself checks nothing; it relies on the asset having been requested as a Font.
        engine.Fonts().SetDefaultFont(std::static_pointer_cast<platform::Font>(
            engine.Content().LoadAssetNow(LibraryStartup::kTextFontAddress, platform::AssetType::Of<platform::Font>())));
    } catch (const std::exception& error) {
        platform::EngineLog::Error(std::string("The text font '") + LibraryStartup::kTextFontAddress + "' cannot be used: " + error.what() +
                                   "; texts draw nothing");
    }
}

}  // namespace

gamesframework::GameConfigList LibraryStartup::ReadGameConfigs(const std::filesystem::path& file) {
    const platform::Json json = ReadJsonFile(file, "game configs");
    gamesframework::GameConfigList configs;
    const platform::Json& entries = RequireArray(json, "gameConfigs", file);
    // One bad entry rejects the whole list. The index in the message counts from zero, so a broken
    // third entry is reported as game config 2.
    for (size_t i = 0; i < entries.size(); ++i) {
        try {
            configs.push_back(std::make_shared<gamesframework::GameConfig>(gamesframework::GameConfig::FromJson(entries[i])));
        } catch (const std::exception& error) {
            throw StartupError("The game config " + std::to_string(i) + " in '" + file.string() + "' is malformed: " + error.what());
        }
    }
    return configs;
}

// Needs the catalog loaded and the document's data type registered beforehand. Whatever goes wrong
// is rethrown as a StartupError that names the address.
std::shared_ptr<const platform::LocalizationDocument> LibraryStartup::ReadLocalization(platform::ContentSystem& content) {
    try {
        return std::static_pointer_cast<const platform::LocalizationDocument>(
            content.LoadAssetNow(kLocalizationAddress, platform::AssetType::Of<platform::LocalizationDocument>()));
    } catch (const std::exception& error) {
        throw StartupError(std::string("The localization document '") + kLocalizationAddress + "' cannot be used: " + error.what());
    }
}

// Meant for a new engine: it binds services and creates the entry object without looking for
// earlier ones.
void LibraryStartup::Start(platform::Engine& engine) {
    const std::filesystem::path content = engine.Folders().StreamingAssetsPath();
    GamesConfigsListInstaller configsInstaller;
    *configsInstaller.gameConfigs = ReadGameConfigs(content / kConfigsFile);
    try {
        engine.Content().LoadCatalog(content / kCatalogFile);
    } catch (const std::exception& error) {
        throw StartupError(std::string("The content catalog cannot be used: ") + error.what());
    }
    bundles::BundleInstaller bundleInstaller;
    bundleInstaller.providersRegistered = {bundles::BundleProviderType::AddressableAssets};
    // Only bundle errors are translated here. A missing or malformed file already throws a
    // StartupError, which passes through with its own text.
    try {
        bundleInstaller.bundleConfigProviderManager = std::make_shared<bundles::BundleConfigProviderManager>(
            bundles::BundleConfigProviderManager::FromJson(ReadJsonFile(content / kBundleConfigsFile, "bundle configs")));
    } catch (const bundles::BundleSystemException& error) {
        throw StartupError(std::string("The bundle configs cannot be used: ") + error.what());
    }
    bundles::RemoteLoadPath::RegisterRuntimeProperty(engine.Content());
    // Each registration ties a data type name to the function that reads it. They come before the
    // first data asset is loaded, which is the localization document just below.
    engine.Content().RegisterDataType(bundles::TextureReference::kDataType, &bundles::TextureReference::Read);
    engine.Content().RegisterDataType(platform::LocalizationDocument::kDataType, &platform::LocalizationDocument::ReadAsset);
    engine.Content().RegisterDataType(gamesframework::LevelInfoList::kDataType, &gamesframework::LevelInfoList::Read);
    // Read and checked now; the tables take it when they are first initialized.
    const std::shared_ptr<const platform::LocalizationDocument> localization = ReadLocalization(engine.Content());
    // The lambda holds a shared pointer, which keeps the document alive until the tables ask for
    // it, after this method has returned.
    engine.Localization().SetInitializer([localization](platform::LocalizationTables& tables) { tables.Apply(localization->Content()); });
    SetDefaultFont(engine);

    platform::Container& application = engine.ApplicationContainer();
    // The engine's own objects are bound as existing instances, so games and services work with
    // the same host bridge, scene manager and content system as the engine.
    application.Bind<platform::HostBridge>().FromInstance(engine.Host());
    application.Bind<platform::SceneManager>().FromInstance(engine.GetSceneManager());
    application.Install<logger::LoggerInstaller>();
    application.Install<gamesframework::LocalizationInstaller>();
    application.Bind<platform::ContentSystem>().FromInstance(engine.Content());
    application.Install<bundles::BundleInstaller>(std::move(bundleInstaller));
    // Moving the installer hands over its shared list pointer, so the configs read at the top are
    // bound without being copied.
    application.Install<GamesConfigsListInstaller>(std::move(configsInstaller));
    application.Install<GameInitializerInstaller>();

    gamesframework::RegisterGamesEntryScene(engine);
    for (const gamesframework::GameDescriptor& game : AllGames()) {
        // A game may leave this function empty when it has no scenes to register.
        if (game.registerScenes) game.registerScenes(engine);
    }

    engine.Prefabs().Register(kEntryObject, [](platform::GameObject& root) { root.AddComponent<GameInitializer>(); });
    // Created through the container rather than directly, so that the component receives the
    // metadata and scene loaders bound above.
    platform::GameObject& entry = application.InstantiatePrefab(kEntryObject, nullptr);
    // The host addresses its messages by object name, so the name is set explicitly to the one it
    // uses.
    entry.SetName(kEntryObject);
    // The entry scene is loaded in single mode, which would otherwise remove this object and with
    // it the listener for the next launch.
    engine.GetSceneManager().DontDestroyOnLoad(entry);
}

}  // namespace host
