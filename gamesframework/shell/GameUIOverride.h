#pragma once

#include <memory>

#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/IGameLoadingScreenPresenter.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace gamesframework {

// Placed in a game's scene: gives the back button and the loading screen the game's own pictures
// when it starts. Pictures left null keep the framework's defaults.
class GameUIOverride : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> backButtonSprite;
    std::shared_ptr<platform::Sprite> backgroundLoadingSprite;
    std::shared_ptr<platform::Sprite> loadingSprite;

    void Construct(IBackButtonPresenter& backButtonPresenter, IGameLoadingScreenPresenter& gameLoadingScreenPresenter);

    void Start() override;

private:
    IBackButtonPresenter* backButtonPresenter_ = nullptr;
    IGameLoadingScreenPresenter* gameLoadingScreenPresenter_ = nullptr;
};

}  // namespace gamesframework
