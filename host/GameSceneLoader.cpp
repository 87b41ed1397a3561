/*
 * Carries out a launch: it applies the content path and language, picks the config, creates the
 * handler and requests the entry scene. The chosen config and handler are kept as fields, because
 * the scene's bindings and the close callback read them later. Construct must supply the four
 * services first, and they must outlive this object since only their addresses are stored.
 */
#include "host/GameSceneLoader.h"

#include <stdexcept>

#include "bundles/RemoteLoadPath.h"
#include "host/GameIdExtensions.h"

namespace host {

using gamesframework::AbstractGameHandler;
using gamesframework::GameConfig;

void GameSceneLoader::Construct(gamesframework::GameConfigList& gameConfigs, platform::SceneManager& sceneLoader,
                                IReactNativeMessenger& messenger, ILanguageHandler& languageHandler) {
    gameConfigs_ = &gameConfigs;
    sceneLoader_ = &sceneLoader;
    messenger_ = &messenger;
    languageHandler_ = &languageHandler;
}

void GameSceneLoader::LoadGame(const GameMetadata& gameMetadata) {
    SetLoadPath(gameMetadata.loadPath);
    languageHandler_->SetLanguage(gameMetadata.appLanguage.value_or(""));
    // Must come before the scene request, which reads the config chosen here. An id such as 42,
    // which no game has, throws at this point.
    SetGame(gameMetadata.gameId);
    LoadGamesEntryScene();
}

void GameSceneLoader::SetLoadPath(const std::optional<std::string>& loadPath) {
    // A missing or empty path keeps the one set by an earlier launch.
    if (loadPath && !loadPath->empty()) bundles::RemoteLoadPath::UpdateUrl(*loadPath);
}

void GameSceneLoader::SetGame(GameId gameId) {
    std::shared_ptr<GameConfig> config = GetGameConfig(gameId);
    // Checked before either field is assigned, so a game without a config leaves the current
    // config and handler in place.
    if (!config) {
        throw std::invalid_argument("[GameSceneLoader] No GameConfig for game id '" + GameIdExtensions::GameIdToString(gameId) +
                                    "'; the game was not opened");
    }
    gameConfig_ = config;
    // The callback captures this loader, so the loader must live as long as the handler may call
    // it.
    gameHandler_ = GameIdExtensions::CreateGameHandler(gameId, config, [this](const std::string& returnUrl) { OnClose(returnUrl); });
}

std::shared_ptr<GameConfig> GameSceneLoader::GetGameConfig(GameId gameId) const {
    const std::string name = GameIdExtensions::GameIdToString(gameId);
    for (const auto& config : *gameConfigs_) {
        // Null entries are skipped, the comparison respects case, and the first of several configs
        // with the same id wins.
        if (config && config->gameId == name) return config;
    }
    return nullptr;
}

void GameSceneLoader::LoadGamesEntryScene() {
    messenger_->SendMessageToMobileApp("Loading " + gameConfig_->gameId + " game...");
    platform::SceneLoadParameters parameters;
    parameters.mode = platform::LoadSceneMode::Single;
    // The fields are read when the scene's container calls this, not when the load is requested.
    parameters.extraBindings = [this](platform::Container& container) { ExtraBindings(container); };
    sceneLoader_->LoadSceneAsync(kEntryScene, std::move(parameters));
}

// Only tells the host; the handler and config stay set until the next launch replaces them.
void GameSceneLoader::OnClose(const std::string&) {
    messenger_->SendMessageToMobileApp("Unloading " + gameConfig_->gameId + " game...");
    messenger_->SendMessageToMobileApp("CLOSE_UNITY");
}

void GameSceneLoader::ExtraBindings(platform::Container& container) const {
    container.Bind<AbstractGameHandler>().FromInstance(gameHandler_);
    container.Bind<GameConfig>().FromInstance(gameConfig_);
}

}  // namespace host
