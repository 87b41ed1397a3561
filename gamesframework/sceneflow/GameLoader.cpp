/*
 * Start puts the shell into its loading state and only then hands control to the game handler. The
 * four collaborators are plain pointers stored by Construct, so Construct must run before Start,
 * and the objects behind them must still exist when Start uses them.
 */
#include "gamesframework/sceneflow/GameLoader.h"

#include "platform/util/EngineLog.h"

namespace gamesframework {

void GameLoader::Construct(AbstractGameHandler& gameHandler, IGameSceneManager& gameSceneManager,
                           IGameLoadingScreenPresenter& gameLoadingScreenPresenter, IBackButtonPresenter& backButtonPresenter) {
    gameHandler_ = &gameHandler;
    gameSceneManager_ = &gameSceneManager;
    gameLoadingScreenPresenter_ = &gameLoadingScreenPresenter;
    backButtonPresenter_ = &backButtonPresenter;
}

void GameLoader::Start() {
    // Construct sets the four pointers together, so testing this one covers the other three.
    if (!gameHandler_) {
        platform::EngineLog::Error("GameLoader: nothing was injected; the game is not opened");
        return;
    }
    backButtonPresenter_->Hide();
    gameLoadingScreenPresenter_->SetActive(true);
    gameLoadingScreenPresenter_->SetOpacity(1.0f);
    gameLoadingScreenPresenter_->ShowLoadingIndicator(true);
    // Not awaited: the task keeps itself alive, and the task layer logs an error nobody observed.
    gameHandler_->OpenGame(*gameSceneManager_);
}

}  // namespace gamesframework
