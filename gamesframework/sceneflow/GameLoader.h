#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/IGameLoadingScreenPresenter.h"
#include "platform/core/Component.h"

namespace gamesframework {

// Opens the game when the entry scene starts: the back button hides, the loading screen shows fully
// opaque with its indicator, and the handler opens the game without being awaited.
class GameLoader : public platform::Component {
public:
    void Construct(AbstractGameHandler& gameHandler, IGameSceneManager& gameSceneManager,
                   IGameLoadingScreenPresenter& gameLoadingScreenPresenter, IBackButtonPresenter& backButtonPresenter);

    void Start() override;

private:
    AbstractGameHandler* gameHandler_ = nullptr;
    IGameSceneManager* gameSceneManager_ = nullptr;
    IGameLoadingScreenPresenter* gameLoadingScreenPresenter_ = nullptr;
    IBackButtonPresenter* backButtonPresenter_ = nullptr;
};

}  // namespace gamesframework
