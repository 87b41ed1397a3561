#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace games::giftaroo {

class ScoreAndLoseCondition;

// The start of a match: the tutorial until the child passes it, then the countdown in real time.
class MatchInitializationBehaviour : public platform::Component {
public:
    platform::Ref<platform::GameObject> tutorialGameObject;
    platform::Ref<platform::Text> countDown;
    int countDownDuration = 3;
    bool initializationEnabled = true;
    platform::Ref<ScoreAndLoseCondition> scoreAndLose;
    bool tutorialPassed = false;

    void Start() override;

    void SetTutorialPassedFlag();

private:
    platform::Routine StartMatch();
    void SetCountDownVisible(bool visible);
    void SetTutorialVisible(bool visible);
};

}  // namespace games::giftaroo
