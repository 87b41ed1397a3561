/*
 * Hands a scene's own pictures to the injected presenters at Start. Construct must have run before
 * that; otherwise an error is logged and both presenters are left alone.
 */
#include "gamesframework/shell/GameUIOverride.h"

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void GameUIOverride::Construct(IBackButtonPresenter& backButtonPresenter, IGameLoadingScreenPresenter& gameLoadingScreenPresenter) {
    backButtonPresenter_ = &backButtonPresenter;
    gameLoadingScreenPresenter_ = &gameLoadingScreenPresenter;
}

void GameUIOverride::Start() {
    if (!backButtonPresenter_ || !gameLoadingScreenPresenter_) {
        platform::EngineLog::Error("GameUIOverride on '" + GetGameObject().Name() + "' was not injected; the pictures stay");
        return;
    }
    // A null back button picture is held back here, while ChangeLoadingScreen itself skips nulls,
    // as it does for the static picture.
    if (backButtonSprite) backButtonPresenter_->SetSprite(backButtonSprite);
    gameLoadingScreenPresenter_->ChangeLoadingScreen(backgroundLoadingSprite, nullptr, loadingSprite);
}

}  // namespace gamesframework
