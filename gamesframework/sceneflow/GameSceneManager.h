#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bundles/IBundleManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/AbstractGameHandler.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/sceneflow/SceneHistoryInfo.h"
#include "gamesframework/shell/GameLoadingScreenController.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "logger/TbLogger.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "uiframework/IButtonActionInputPort.h"

namespace gamesframework {

// The scene flow of the open game, one per entry-scene container. Game scenes load additively under
// the entry scene, one at a time, behind the loading screen; the back button runs the current
// scene's listeners and then returns through the history or closes the game.
class GameSceneManager : public IGameSceneManager, public platform::TaskOwner {
public:
    GameSceneManager() = default;
    GameSceneManager(const GameSceneManager&) = delete;
    GameSceneManager& operator=(const GameSceneManager&) = delete;

    // Makes OnBack the back button's one action.
    void Construct(AudioManager& audioManager, IBackButtonPresenter& backButtonPresenter,
                   uiframework::IButtonActionInputPort& buttonActionInputPort, logger::TbLogger& logger, AbstractGameHandler& gameHandler,
                   bundles::IBundleManager& bundleManager, GameLoadingScreenController& loadingScreen);

    // "" while only the entry scene is loaded.
    const std::string& CurrentScene() const override { return currentScene_; }
    bool IsEntryScene() const { return currentScene_.empty(); }
    bool IsChangingScenes() const { return isChangingScenes_; }
    bool CurrentSceneHasBackButton() const { return currentSceneHasBackButton_; }
    // Oldest first; the last entry is the scene LoadPreviousScene returns to.
    const std::vector<SceneHistoryInfo>& SceneStack() const { return sceneStack_; }

    // Listeners of the current scene, run in add order by OnBack; removed when the scene changes.
    void AddBackButtonListener(std::function<void()> action) override;
    platform::Task<bool> LoadGameScene(std::string sceneName, bool shouldSaveHistory, bool hideBackButton,
                                       ProgressCallback progress = {}) override;
    platform::Task<bool> ReloadCurrentScene() override;
    platform::Task<bool> LoadPreviousScene() override;
    // Closes once; later calls and scene changes are refused. A change under way ends first, so
    // that its scene is loaded when the close unloads the game's scenes.
    void CloseGame() override;
    platform::Task<bool> LoadEntryScene(std::string sceneName, ProgressCallback progress = {}) override;
    platform::Task<bool> UnloadEntryScene(std::string sceneName) override;

    // The back button's action.
    void OnBack();

private:
    // Entered with the busy flag set; clears it once the new scene has loaded, before the fade-out.
    platform::Task<bool> ChangeScene(std::string newScene, bool hideBackButton, ProgressCallback progress);
    platform::Task<> UnloadCurrentScene();
    platform::Task<> CloseAfterSceneChange();
    // Unloads the current game scene, if any, without the loading screen.
    platform::Task<> UnloadGameScene();
    void ApplyBackButton(bool hideBackButton);
    void RequireConstructed(const char* operation) const;

    platform::Ref<AudioManager> audioManager_;
    IBackButtonPresenter* backButtonPresenter_ = nullptr;
    logger::TbLogger* logger_ = nullptr;
    AbstractGameHandler* gameHandler_ = nullptr;
    bundles::IBundleManager* bundleManager_ = nullptr;
    GameLoadingScreenController* loadingScreen_ = nullptr;

    std::vector<std::function<void()>> onBackButtonPressed_;
    std::vector<SceneHistoryInfo> sceneStack_;
    bool currentSceneHasBackButton_ = false;
    bool isChangingScenes_ = false;
    bool isClosing_ = false;
    std::string currentScene_;
    // The back button's action holds it weakly: the button may outlive this manager.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace gamesframework
