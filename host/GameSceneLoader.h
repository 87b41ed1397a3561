#pragma once

#include <memory>
#include <string>

#include "gamesframework/sceneflow/AbstractGameHandler.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "host/GameMetadata.h"
#include "host/LanguageHandler.h"
#include "host/ReactNativeMessenger.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneManager.h"

namespace host {

class IGameSceneLoader {
public:
    virtual ~IGameSceneLoader() = default;
    virtual void LoadGame(const GameMetadata& gameMetadata) = 0;
};

// Launches a game: remote content path, language, the game's config and a new handler, then the
// single-mode load of "GamesEntryScene" with the handler and config bound into its container.
class GameSceneLoader : public IGameSceneLoader {
public:
    static constexpr const char* kEntryScene = "GamesEntryScene";

    void Construct(gamesframework::GameConfigList& gameConfigs, platform::SceneManager& sceneLoader, IReactNativeMessenger& messenger,
                   ILanguageHandler& languageHandler);

    // Throws std::invalid_argument for an undefined game id or one without a config, after the
    // language was applied and before anything is loaded; the open game stays.
    void LoadGame(const GameMetadata& gameMetadata) override;
    // The close callback of every handler; its argument is ignored.
    void OnClose(const std::string& returnUrl);
    void ExtraBindings(platform::Container& container) const;

    const std::shared_ptr<gamesframework::AbstractGameHandler>& CurrentHandler() const { return gameHandler_; }

private:
    void SetLoadPath(const std::optional<std::string>& loadPath);
    void SetGame(GameId gameId);
    std::shared_ptr<gamesframework::GameConfig> GetGameConfig(GameId gameId) const;
    void LoadGamesEntryScene();

    gamesframework::GameConfigList* gameConfigs_ = nullptr;
    platform::SceneManager* sceneLoader_ = nullptr;
    IReactNativeMessenger* messenger_ = nullptr;
    ILanguageHandler* languageHandler_ = nullptr;
    std::shared_ptr<gamesframework::AbstractGameHandler> gameHandler_;
    std::shared_ptr<gamesframework::GameConfig> gameConfig_;
};

}  // namespace host
