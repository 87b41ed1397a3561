/*
 * Checks that the number of lives sets the animator's stage and, through it, which hearts are
 * active. Each case writes the static count, runs one frame and reads both. One indicator serves
 * all the cases, so each starts from the stage the last one left.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GiftarooTestSupport.h"
#include "games/giftaroo/GiftarooAnimations.h"
#include "games/giftaroo/LivesIndicator.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/animation/Animator.h"

namespace games::giftaroo::testing {
namespace {

using LivesIndicatorTest = GiftarooTest;

TEST_F(LivesIndicatorTest, TheLivesIndicatorShowsOneHeartPerLifeThroughItsStages) {
    platform::GameObject& indicator = platform::GameObject::Create("Lives");
    std::array<platform::GameObject*, 3> hearts{};
    for (int i = 0; i < 3; ++i) hearts[static_cast<size_t>(i)] = &indicator.AddChild("Heart" + std::to_string(i + 1));
    auto& animator = indicator.AddComponent<platform::Animator>();
    animator.SetController(MakeLivesController());
    indicator.AddComponent<LivesIndicator>();

    struct Case {
        int lives;
        int stage;
        std::array<bool, 3> shown;
    };
    // From 0 to 3 lives the stage is 4 minus the lives, so 3 gives 1 and 0 gives 4. The case of 5
    // follows 0 and therefore expects stage 4 again, and the last row shows that a valid count
    // still works afterwards.
    const std::array<Case, 6> cases{{
        {3, 1, {true, true, true}},
        {1, 3, {true, false, false}},
        {2, 2, {true, true, false}},
        {0, 4, {false, false, false}},
        {5, 4, {false, false, false}},  // a number it has no stage for leaves the stage
        {3, 1, {true, true, true}},
    }};
    for (const Case& c : cases) {
        ScoreAndLoseCondition::Lives = c.lives;
        Step();
        EXPECT_EQ(animator.GetInteger(LivesIndicator::kStageParameter), c.stage) << c.lives << " lives";
        for (size_t i = 0; i < hearts.size(); ++i) EXPECT_EQ(hearts[i]->ActiveSelf(), c.shown[i]) << c.lives << " lives, heart " << i + 1;
    }
}

}  // namespace
}  // namespace games::giftaroo::testing
