/*
 * Runs the opening of a match as one coroutine, begun in Start. It waits frame by frame until
 * SetTutorialPassedFlag is called, counts down, and then hands over to
 * ScoreAndLoseCondition::StartGame.
 */
#include "games/giftaroo/MatchInitializationBehaviour.h"

#include <string>

#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "platform/ui/Text.h"

namespace games::giftaroo {

void MatchInitializationBehaviour::Start() { StartCoroutine(StartMatch()); }

void MatchInitializationBehaviour::SetTutorialPassedFlag() { tutorialPassed = true; }

platform::Routine MatchInitializationBehaviour::StartMatch() {
    // Switched off, the opening hides the countdown and ends here, without calling StartGame.
    if (!initializationEnabled) {
        SetCountDownVisible(false);
        co_return;
    }
    SetTutorialVisible(true);
    SetCountDownVisible(false);
    while (!tutorialPassed) co_await platform::NextFrame{};

    SetTutorialVisible(false);
    SetCountDownVisible(true);
    // A duration of 3 shows 3, 2 and 1 for a second apiece; 0 or less skips the loop and starts
    // the match at once.
    for (int i = countDownDuration; i >= 1; --i) {
        if (platform::Text* text = countDown.Get()) text->SetText(std::to_string(i));
        // Real time, so the countdown does not depend on the game's time scale.
        co_await platform::WaitForSecondsRealtime{1.0f};
    }
    SetCountDownVisible(false);
    if (ScoreAndLoseCondition* condition = scoreAndLose.Get()) condition->StartGame();
}

void MatchInitializationBehaviour::SetCountDownVisible(bool visible) {
    if (platform::Text* text = countDown.Get()) text->GetGameObject().SetActive(visible);
}

void MatchInitializationBehaviour::SetTutorialVisible(bool visible) {
    if (platform::GameObject* tutorial = tutorialGameObject.Get()) tutorial->SetActive(visible);
}

}  // namespace games::giftaroo
