#pragma once

#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace games::giftaroo {

// The game-over panel: hides the back button and shows the score when it appears.
class GameOverUI : public platform::Component {
public:
    platform::Ref<platform::Text> scoreLabel;

    void Construct(gamesframework::IBackButtonPresenter& backButtonPresenter);

    void OnEnable() override;

private:
    gamesframework::IBackButtonPresenter* backButtonPresenter_ = nullptr;
};

}  // namespace games::giftaroo
