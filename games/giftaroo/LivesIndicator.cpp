/*
 * Polls the shared lives count every frame and passes a stage to the animator when the count has
 * changed. The displayed count starts at -1, so the first Update sends a stage even for 0 lives.
 */
#include "games/giftaroo/LivesIndicator.h"

#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/animation/Animator.h"

namespace games::giftaroo {

void LivesIndicator::Start() { animator_ = GetComponent<platform::Animator>(); }

void LivesIndicator::Update() {
    const int lives = ScoreAndLoseCondition::Lives;
    if (lives == currentDisplayedLives) return;
    const int stage = StageFor(lives);
    if (platform::Animator* animator = animator_.Get(); animator && stage != 0) animator->SetInteger(kStageParameter, stage);
    // Stored even when no stage was sent: 4 lives, for example, leave the animator at its former
    // stage and are not tried again until the count changes.
    currentDisplayedLives = lives;
}

int LivesIndicator::StageFor(int lives) {
    switch (lives) {
        case 0:
            return 4;
        case 1:
            return 3;
        case 2:
            return 2;
        case 3:
            return 1;
        default:
            return 0;
    }
}

}  // namespace games::giftaroo
