/*
 * Hides the back button and writes the static score into the label each time the panel is enabled,
 * skipping either one that is not set.
 */
#include "games/giftaroo/GameOverUI.h"

#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/ui/Text.h"
#include "platform/util/StringFormat.h"

namespace games::giftaroo {

void GameOverUI::Construct(gamesframework::IBackButtonPresenter& backButtonPresenter) { backButtonPresenter_ = &backButtonPresenter; }

void GameOverUI::OnEnable() {
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    if (platform::Text* label = scoreLabel.Get()) label->SetText(platform::Format("{0}", ScoreAndLoseCondition::Score));
}

}  // namespace games::giftaroo
