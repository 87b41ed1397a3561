#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gamesframework/sceneflow/GameConfig.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace gamesframework {

// Base of the game handlers: knows the game's configuration and opens and closes the game through
// the scene manager. A game overrides only GameInstallerScene.
class AbstractGameHandler : public platform::TaskOwner {
public:
    using CloseCallback = std::function<void(const std::string&)>;

    AbstractGameHandler(std::shared_ptr<GameConfig> config, CloseCallback onCloseGame);
    virtual ~AbstractGameHandler() = default;

    // The content label under which every scene of the game is loaded and unloaded.
    virtual std::string BundleId() const;
    // The game's installer scene, "" for none.
    virtual std::string GameInstallerScene() const = 0;
    virtual std::string FirstScene() const;
    virtual void Report(float progress);

    const CloseCallback& OnCloseGame() const { return onCloseGame_; }
    void SetOnCloseGame(CloseCallback callback) { onCloseGame_ = std::move(callback); }

    // The installer scene (when there is one), then the first scene with history; yields whether the
    // first scene loaded.
    platform::Task<bool> OpenGame(IGameSceneManager& sceneManager, ProgressCallback progress = {});
    // The installer scene unloads, then the close callback runs with the config's return URL.
    platform::Task<bool> CloseGame(IGameSceneManager& sceneManager);

protected:
    std::shared_ptr<GameConfig> gameConfig;
    ProgressCallback progressCallback;

private:
    CloseCallback onCloseGame_;
};

}  // namespace gamesframework
