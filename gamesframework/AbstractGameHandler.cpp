/*
 * Opens and closes a game through the scene manager, with an installer scene loaded before the
 * game's first scene when GameInstallerScene names one. A missing config yields empty strings
 * instead of failing.
 */
#include "gamesframework/AbstractGameHandler.h"

namespace gamesframework {

AbstractGameHandler::AbstractGameHandler(std::shared_ptr<GameConfig> config, CloseCallback onCloseGame)
    : gameConfig(std::move(config)), onCloseGame_(std::move(onCloseGame)) {}

std::string AbstractGameHandler::BundleId() const { return gameConfig ? gameConfig->bundleId : ""; }

std::string AbstractGameHandler::FirstScene() const { return gameConfig ? gameConfig->GameEntryScene() : ""; }

void AbstractGameHandler::Report(float progress) {
    if (progressCallback) progressCallback(progress);
}

// The scene manager is held by reference across the waits, so it must outlive the task. The result
// is that of the game scene's load.
platform::Task<bool> AbstractGameHandler::OpenGame(IGameSceneManager& sceneManager, ProgressCallback progress) {
    const std::string installer = GameInstallerScene();
    if (!installer.empty()) co_await sceneManager.LoadEntryScene(installer);
    co_return co_await sceneManager.LoadGameScene(FirstScene(), true, false, std::move(progress));
}

platform::Task<bool> AbstractGameHandler::CloseGame(IGameSceneManager& sceneManager) {
    const std::string installer = GameInstallerScene();
    if (!installer.empty()) co_await sceneManager.UnloadEntryScene(installer);
    // The close callback runs after the installer scene's unload has been awaited.
    if (onCloseGame_) onCloseGame_(gameConfig ? gameConfig->returnUrl : "");
    co_return true;
}

}  // namespace gamesframework
