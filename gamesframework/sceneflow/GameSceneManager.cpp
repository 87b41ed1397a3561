/*
 * Moves between game scenes go through ChangeScene: a public method tests the two flags, raises
 * isChangingScenes_ and passes on a scene name, and ChangeScene covers the screen, unloads the old
 * scene, loads the new one through the bundle manager and uncovers the screen. An empty
 * currentScene_ means that no game scene is loaded, and the unload step relies on that.
 * LoadGameScene pushes onto the history and LoadPreviousScene pops from it.
 */
#include "gamesframework/sceneflow/GameSceneManager.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {

void GameSceneManager::Construct(AudioManager& audioManager, IBackButtonPresenter& backButtonPresenter,
                                 uiframework::IButtonActionInputPort& buttonActionInputPort, logger::TbLogger& logger,
                                 AbstractGameHandler& gameHandler, bundles::IBundleManager& bundleManager,
                                 GameLoadingScreenController& loadingScreen) {
    // Held as a Ref, not a plain pointer, because the audio manager can be gone by the time
    // LoadGameScene wants music; Get then yields null.
    audioManager_ = platform::Ref<AudioManager>(&audioManager);
    backButtonPresenter_ = &backButtonPresenter;
    logger_ = &logger;
    gameHandler_ = &gameHandler;
    bundleManager_ = &bundleManager;
    loadingScreen_ = &loadingScreen;
    // The lock fails once this manager and its alive_ are destroyed, so a late press returns
    // without touching this.
    buttonActionInputPort.AssignAction([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) OnBack();
    });
}

void GameSceneManager::AddBackButtonListener(std::function<void()> action) {
    RequireConstructed("AddBackButtonListener");
    if (!action) {
        logger_->LogWarning("GameSceneManager.AddBackButtonListener: the action is empty; ignored");
        return;
    }
    onBackButtonPressed_.push_back(std::move(action));
}

platform::Task<bool> GameSceneManager::LoadGameScene(std::string sceneName, bool shouldSaveHistory, bool hideBackButton,
                                                     ProgressCallback progress) {
    RequireConstructed("LoadGameScene");
    if (isChangingScenes_ || isClosing_) co_return false;
    // Raised before the first co_await, so a second call that arrives while this one is suspended
    // is refused.
    isChangingScenes_ = true;
    // Read before ChangeScene, which fills currentScene_; afterwards the test could no longer tell
    // a first load from a later one.
    const bool firstSceneLoad = IsEntryScene();
    // With scene A open and its back button visible, loading B pushes {A, false}, and going back
    // later reopens A with the button shown. From the entry scene nothing is pushed, as there is
    // no game scene to return to.
    if (shouldSaveHistory && !IsEntryScene()) sceneStack_.push_back({currentScene_, !backButtonPresenter_->IsVisible()});
    const bool result = co_await ChangeScene(std::move(sceneName), hideBackButton, std::move(progress));
    // A game closed during its first load starts no music.
    if (firstSceneLoad && !isClosing_) {
        if (AudioManager* audio = audioManager_.Get()) {
            audio->PlayBackgroundMusic();
        } else {
            logger_->LogWarning("GameSceneManager: the audio manager is gone; no background music");
        }
    }
    co_return result;
}

platform::Task<bool> GameSceneManager::ReloadCurrentScene() {
    RequireConstructed("ReloadCurrentScene");
    if (isChangingScenes_ || isClosing_) co_return false;
    isChangingScenes_ = true;
    // The name is passed by value, so ChangeScene keeps its own copy when the unload clears
    // currentScene_. The history is not touched.
    co_return co_await ChangeScene(currentScene_, !currentSceneHasBackButton_, {});
}

platform::Task<bool> GameSceneManager::LoadPreviousScene() {
    RequireConstructed("LoadPreviousScene");
    if (isChangingScenes_ || isClosing_) co_return false;
    if (sceneStack_.empty()) {
        logger_->LogError("GameSceneManager.LoadPreviousScene: the scene history is empty; there is no previous scene to load");
        co_return false;
    }
    // Moved out before pop_back destroys the entry. The scene being left is not pushed: with
    // history A, B and C open, this opens B and leaves only A in the history.
    SceneHistoryInfo previous = std::move(sceneStack_.back());
    sceneStack_.pop_back();
    isChangingScenes_ = true;
    co_return co_await ChangeScene(std::move(previous.sceneName), previous.backButtonHidden, {});
}

void GameSceneManager::CloseGame() {
    RequireConstructed("CloseGame");
    if (isClosing_) return;
    // Set before any waiting, so no new change can slip in between the end of the running one and
    // the close. Nothing here resets it.
    isClosing_ = true;
    // Not awaited: the task keeps itself alive, and the task layer logs an error nobody observed.
    CloseAfterSceneChange();
}

platform::Task<> GameSceneManager::CloseAfterSceneChange() {
    // A scene still loading cannot be unloaded, and would stay after the close.
    if (isChangingScenes_) co_await platform::WaitWhile{[this] { return isChangingScenes_; }};
    co_await gameHandler_->CloseGame(*this);
}

platform::Task<bool> GameSceneManager::LoadEntryScene(std::string sceneName, ProgressCallback progress) {
    RequireConstructed("LoadEntryScene");
    const bool loaded = co_await bundleManager_->LoadAddressableScene(gameHandler_->BundleId(), sceneName,
                                                                      platform::LoadSceneMode::Additive, std::move(progress));
    // Additive scenes take the active scene's container as their parent: the game's scenes see the
    // installer scene's bindings.
    platform::SceneManager& scenes = platform::Engine::Current().GetSceneManager();
    // The lookup is made only after a successful load; if it finds no scene, the active scene
    // stays as it was. This is also why sceneName was passed to the load without being moved.
    if (platform::Scene* installer = loaded ? scenes.GetSceneByName(sceneName) : nullptr) scenes.SetActiveScene(*installer);
    co_return loaded;
}

platform::Task<bool> GameSceneManager::UnloadEntryScene(std::string sceneName) {
    RequireConstructed("UnloadEntryScene");
    // The current game scene's container hangs below the installer scene's, so it goes first, and
    // its back listeners with it.
    onBackButtonPressed_.clear();
    // UnloadGameScene logs its own unload failure instead of throwing it, so the entry scene is
    // still unloaded after one.
    co_await UnloadGameScene();
    co_return co_await bundleManager_->UnLoadAddressableScene(gameHandler_->BundleId(), std::move(sceneName));
}

void GameSceneManager::OnBack() {
    RequireConstructed("OnBack");
    // A copy: a listener may add listeners or start a scene change.
    const std::vector<std::function<void()>> listeners = onBackButtonPressed_;
    for (const std::function<void()>& listener : listeners) {
        // Caught per listener, so one that throws stops neither the listeners after it nor the
        // step back below.
        try {
            listener();
        } catch (...) {
            logger_->LogError("GameSceneManager: a back button listener failed: " + platform::DescribeError(std::current_exception()));
        }
    }
    // Tested after the listeners ran, so it sees what they did to the history. While a change
    // started by a listener is still running, LoadPreviousScene is refused and pops nothing.
    if (sceneStack_.empty()) {
        CloseGame();
    } else {
        LoadPreviousScene();
    }
}

platform::Task<bool> GameSceneManager::ChangeScene(std::string newScene, bool hideBackButton, ProgressCallback progress) {
    bool result = false;
    std::exception_ptr error;
    try {
        co_await UnloadCurrentScene();
        ApplyBackButton(hideBackButton);
        currentSceneHasBackButton_ = !hideBackButton;
        // Set before the load, so CurrentScene() names the new scene while it is still loading. It
        // is a copy because the error message below needs newScene: a change started during the
        // fade-out can overwrite currentScene_.
        currentScene_ = newScene;
        result = co_await bundleManager_->LoadAddressableScene(gameHandler_->BundleId(), currentScene_, platform::LoadSceneMode::Additive,
                                                               std::move(progress));
    } catch (...) {
        // Kept for later because C++ allows no co_await inside a catch block, and the loading
        // screen must fade out after a failure too before the error reaches the caller.
        error = std::current_exception();
    }
    // The change counts as finished here: a new one may start during the fade-out.
    isChangingScenes_ = false;
    co_await loadingScreen_->FadeOut(false);
    loadingScreen_->SetActive(false);
    if (error) {
        logger_->LogError("GameSceneManager: the change to scene '" + newScene + "' failed: " + platform::DescribeError(error));
        std::rethrow_exception(error);
    }
    co_return result;
}

platform::Task<> GameSceneManager::UnloadCurrentScene() {
    // Cleared before the new scene loads, so listeners that the new scene adds during its load are
    // kept.
    onBackButtonPressed_.clear();
    loadingScreen_->SetActive(true);
    // IsEntryScene must be asked before UnloadGameScene empties currentScene_; after it the answer
    // would be true on each change.
    co_await loadingScreen_->FadeIn(IsEntryScene());
    co_await UnloadGameScene();
}

platform::Task<> GameSceneManager::UnloadGameScene() {
    if (IsEntryScene()) co_return;
    try {
        co_await bundleManager_->UnLoadAddressableScene(gameHandler_->BundleId(), currentScene_);
    } catch (...) {
        logger_->LogError("GameSceneManager: unloading scene '" + currentScene_ +
                          "' failed: " + platform::DescribeError(std::current_exception()));
    }
    // Emptied after a failed unload too, so the change goes on and the same scene is not unloaded
    // twice. It comes after the catch block because the log line uses the name.
    currentScene_.clear();
}

void GameSceneManager::ApplyBackButton(bool hideBackButton) {
    const bool visible = backButtonPresenter_->IsVisible();
    if (hideBackButton && visible) backButtonPresenter_->Hide();
    if (!hideBackButton && !visible) backButtonPresenter_->Show();
}

void GameSceneManager::RequireConstructed(const char* operation) const {
    if (!gameHandler_)
        throw std::logic_error(std::string("GameSceneManager.") + operation + ": nothing was injected; call Construct first");
}

}  // namespace gamesframework
