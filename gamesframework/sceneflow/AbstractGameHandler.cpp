/*
 * Runs the opening and closing of a game as coroutines over the scene manager it is given. The
 * installer scene is a best-effort step wrapped in IgnoringFailure, so the first scene alone
 * decides the result of OpenGame, and CloseGame reaches its callback even when the unload fails. A
 * missing config reads as empty strings.
 */
#include "gamesframework/sceneflow/AbstractGameHandler.h"

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {
namespace {

// The installer scene's load or unload may fail, also with an error; opening and closing go on.
platform::Task<> IgnoringFailure(platform::Task<bool> step, std::string what) {
    try {
        // Both parameters are held by value, so they outlive the suspension here; a false result
        // is dropped without a log line.
        co_await step;
    } catch (...) {
        platform::EngineLog::Error("[AbstractGameHandler] " + what + " failed: " + platform::DescribeError(std::current_exception()));
    }
}

}  // namespace

AbstractGameHandler::AbstractGameHandler(std::shared_ptr<GameConfig> config, CloseCallback onCloseGame)
    : gameConfig(std::move(config)), onCloseGame_(std::move(onCloseGame)) {}

std::string AbstractGameHandler::BundleId() const { return gameConfig ? gameConfig->bundleId : ""; }

std::string AbstractGameHandler::FirstScene() const { return gameConfig ? gameConfig->GameEntryScene() : ""; }

void AbstractGameHandler::Report(float progress) {
    if (progressCallback) progressCallback(progress);
}

platform::Task<bool> AbstractGameHandler::OpenGame(IGameSceneManager& sceneManager, ProgressCallback progress) {
    const std::string installer = GameInstallerScene();
    if (!installer.empty())
        co_await IgnoringFailure(sceneManager.LoadEntryScene(installer), "loading the installer scene '" + installer + "'");
    co_return co_await sceneManager.LoadGameScene(FirstScene(), true, false, std::move(progress));
}

platform::Task<bool> AbstractGameHandler::CloseGame(IGameSceneManager& sceneManager) {
    const std::string installer = GameInstallerScene();
    if (!installer.empty())
        co_await IgnoringFailure(sceneManager.UnloadEntryScene(installer), "unloading the installer scene '" + installer + "'");
    // Runs after the unload has ended; an unset callback is skipped and CloseGame still yields
    // true.
    if (onCloseGame_) onCloseGame_(gameConfig ? gameConfig->returnUrl : "");
    co_return true;
}

}  // namespace gamesframework
