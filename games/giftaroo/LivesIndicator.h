#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace games::giftaroo {

// Shows the lives through its animator's "Stage": 1 for three lives down to 4 for none.
class LivesIndicator : public platform::Component {
public:
    static constexpr const char* kStageParameter = "Stage";

    int currentDisplayedLives = -1;

    void Start() override;
    void Update() override;

    // The stage for a number of lives; 0 for a number the indicator does not show.
    static int StageFor(int lives);

private:
    platform::Ref<platform::Animator> animator_;
};

}  // namespace games::giftaroo
