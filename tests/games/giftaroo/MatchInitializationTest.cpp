/*
 * Checks how a match opens, from the tutorial through the countdown to the end of the pause, and
 * how the fade screen clears. The fixture links the match to a tutorial, a countdown text and the
 * lose condition, whose pause state tells whether play has begun. Tests pass the tutorial flag by
 * hand and advance by frames, 60 of which make one second.
 */
#include <gtest/gtest.h>

#include "GiftarooTestSupport.h"
#include "games/giftaroo/FadeScreen.h"
#include "games/giftaroo/MatchInitializationBehaviour.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace games::giftaroo::testing {
namespace {

class MatchInitializationTest : public GiftarooTest {
protected:
    // The audio manager comes first because the condition is constructed with it. The match is
    // made last, since it points to the objects made before it.
    MatchInitializationTest() {
        InstallAudio({});
        spawner = &platform::GameObject::Create("Spawner");
        Tag(*spawner, "Generator");
        condition = &platform::GameObject::Create("Catcher").AddComponent<ScoreAndLoseCondition>();
        condition->Construct(*audio, scenes);
        condition->isPaused = std::make_shared<gamesframework::BoolVariable>();

        tutorial = &platform::GameObject::Create("Tutorial");
        countDown = &platform::GameObject::Create("CountDown").AddComponent<platform::Text>();
        match = &platform::GameObject::Create("Match").AddComponent<MatchInitializationBehaviour>();
        match->tutorialGameObject = tutorial;
        match->countDown = countDown;
        match->scoreAndLose = condition;
    }

    SceneManagerJournal scenes;
    platform::GameObject* spawner = nullptr;
    platform::GameObject* tutorial = nullptr;
    platform::Text* countDown = nullptr;
    ScoreAndLoseCondition* condition = nullptr;
    MatchInitializationBehaviour* match = nullptr;
};

TEST_F(MatchInitializationTest, TheTutorialWaitsForATapThenTheCountdownRunsInRealTime) {
    // Scaled time stands still from here on, so a countdown that still advances must be using real
    // time.
    platform::Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_TRUE(tutorial->ActiveSelf());
    EXPECT_FALSE(countDown->GetGameObject().ActiveSelf());
    EXPECT_TRUE(condition->IsPaused());

    match->SetTutorialPassedFlag();
    Step();
    EXPECT_FALSE(tutorial->ActiveSelf());
    EXPECT_TRUE(countDown->GetGameObject().ActiveSelf());
    EXPECT_EQ(countDown->text, "3");
    // 60 frames make up the second and one more leaves room for rounding.
    Step(61);
    EXPECT_EQ(countDown->text, "2") << "a second of real time while the game's time stands still";
    Step(61);
    EXPECT_EQ(countDown->text, "1");
    EXPECT_TRUE(condition->IsPaused());
    Step(61);
    EXPECT_FALSE(countDown->GetGameObject().ActiveSelf());
    EXPECT_FALSE(condition->IsPaused());
    EXPECT_TRUE(spawner->ActiveSelf());
}

// 300 frames are five seconds, longer than the whole countdown, so a condition that is still
// paused shows that the countdown never ran.
TEST_F(MatchInitializationTest, SwitchedOffItOnlyHidesTheCountdown) {
    match->initializationEnabled = false;
    match->SetTutorialPassedFlag();
    Step(300);
    EXPECT_FALSE(countDown->GetGameObject().ActiveSelf());
    EXPECT_TRUE(condition->IsPaused());
}

TEST_F(MatchInitializationTest, TheFadeClearsOverItsTimeAndAtOnceWithoutOne) {
    struct Case {
        float timerFade;
        int frames;
        float progress;
        bool enabled;
    };
    // With a time of 1 second, 30 frames reach 0.5, and 61 frames pass the end, where progress
    // stops at 1 and the component switches itself off. A time of zero or less is finished in its
    // first frame.
    for (const Case& c :
         {Case{1.0f, 30, 0.5f, true}, Case{1.0f, 61, 1.0f, false}, Case{0.0f, 1, 1.0f, false}, Case{-2.0f, 1, 1.0f, false}}) {
        auto& fade = platform::GameObject::Create("Fade").AddComponent<FadeScreen>();
        fade.imageFade = std::make_shared<platform::Texture2D>("white", 1, 1);
        fade.timerFade = c.timerFade;
        Step(c.frames);
        EXPECT_NEAR(fade.Progress(), c.progress, 1e-4f) << c.timerFade << " s after " << c.frames;
        EXPECT_EQ(fade.Enabled(), c.enabled) << c.timerFade << " s after " << c.frames;
        platform::Object::Destroy(&fade.GetGameObject());
    }
}

}  // namespace
}  // namespace games::giftaroo::testing
