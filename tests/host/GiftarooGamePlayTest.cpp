/*
 * Plays one whole session of the catching game through the C API: menu, tutorial, a match lost on
 * purpose, a replay lost again, the menu and the close. The fixture steers the character with one
 * held finger and reads score, lives and pause state straight from the game's component, so its
 * waits rest on game state with a frame limit as a backstop. Score and lives are static, so the
 * test has to see them reset before it trusts them in the second match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace {

using games::giftaroo::ScoreAndLoseCondition;
using ::testing::Contains;

// The present-catching game as a host runs it, on the shipped content: touches go in through the C API.
class GiftarooGamePlayTest : public host::testing::HostSessionTest {
protected:
    GiftarooGamePlayTest() : HostSessionTest("giftaroo-play") {}
    // Looked up afresh on every call, so no pointer is kept across a scene change or a replay. It
    // gives null while there is no character, which lets the wait conditions run during loading.
    static ScoreAndLoseCondition* Match() {
        platform::GameObject* character = platform::GameObject::Find("Character");
        return character ? character->GetComponent<ScoreAndLoseCondition>() : nullptr;
    }
    static bool Playing() { return Match() && !Match()->IsPaused() && !Match()->IsGameOver(); }

    // Holds a finger on the screen and drags it under the lowest falling item of the kind, frame by
    // frame, until done holds.
    bool ChaseUntil(const char* kind, const std::function<bool()>& done, int maxFrames) {
        const platform::Camera* camera = platform::Camera::Main();
        // The finger goes down on the character and keeps this height for the whole chase; only x
        // follows the items.
        const glm::vec3 start = camera->WorldToScreenPoint(platform::GameObject::Find("Character")->GetTransform().Position());
        minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, start.x, start.y);
        Step();
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            const std::vector<platform::GameObject*> items = gamesframework::TBTag::FindGameObjectsWithTBTag(kind);
            // The lowest item is the one with the least time left to be caught. With no item of
            // the kind around, min_element returns end and the finger stays where it was.
            auto lowest = std::min_element(items.begin(), items.end(), [](platform::GameObject* a, platform::GameObject* b) {
                return a->GetTransform().Position().y < b->GetTransform().Position().y;
            });
            if (lowest != items.end()) {
                const glm::vec3 target = camera->WorldToScreenPoint((*lowest)->GetTransform().Position());
                minigames_touch(library_, 0, MINIGAMES_TOUCH_MOVED, target.x, start.y);
            }
            Step();
        }
        // The finger is lifted whether or not the chase succeeded, so the next press can use
        // finger 0 again.
        minigames_touch(library_, 0, MINIGAMES_TOUCH_ENDED, start.x, start.y);
        Step();
        return done();
    }
    // Tutorial, countdown, then the child chases the bombs until the lives are gone.
    void PlayToTheEnd(bool catchAPresent) {
        ASSERT_TRUE(StepUntil([] { return Settled() && Shown("Tutorial") && Match() && Match()->IsPaused(); }));
        Press("Tutorial");
        ASSERT_TRUE(StepUntil([] { return Shown("CountDown"); }, 10));
        ASSERT_TRUE(StepUntil(&Playing, 4 * 60));
        EXPECT_TRUE(BackButtonVisible()) << "the child can leave during a match";
        if (catchAPresent) {
            ASSERT_TRUE(ChaseUntil(
                "Fruits", [] { return ScoreAndLoseCondition::Score >= 1; }, 60 * 60))
                << "a present is caught";
        }
        // 240 * 60 frames are four minutes of game time at 60 frames a second, a limit and not an
        // expected length.
        ASSERT_TRUE(ChaseUntil(
            "KillPlayer", [] { return ScoreAndLoseCondition::Lives == 0; }, 240 * 60))
            << "the bombs take every life";
        ASSERT_TRUE(StepUntil([] { return Shown("GameOverScreen"); }, 100)) << "the panel follows the last life";
        EXPECT_FALSE(BackButtonVisible()) << "the panel hides the back button";
    }
};

TEST_F(GiftarooGamePlayTest, AChildCatchesPresentsLosesReplaysAndGoesBackToTheMenu) {
    Open("giftaroo");
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("GiftarooGame") && Shown("PlayButton"); }));
    Press("PlayButton");
    ASSERT_TRUE(StepUntil([] { return Loaded("GiftarooGameplay") && !Loaded("GiftarooGame"); }));

    // A fatal assertion in a helper returns only from the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(true));
    const int score = ScoreAndLoseCondition::Score;
    EXPECT_GE(score, 1);
    EXPECT_EQ(platform::GameObject::Find("ScoreLabel")->GetComponent<platform::Text>()->text, std::to_string(score));

    Press("ReplayButton");
    // The lost match left Lives at 0, so waiting for 3 cannot be satisfied by what remains of it.
    ASSERT_TRUE(StepUntil([] { return Settled() && Match() && ScoreAndLoseCondition::Lives == 3; }));
    EXPECT_EQ(ScoreAndLoseCondition::Score, 0) << "a replay starts a new match";
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(false));

    Press("MenuButton");
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("GiftarooGame") && !Loaded("GiftarooGameplay"); }));

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return Sent("CLOSE_UNITY"); }));
    EXPECT_THAT(hostTexts_, Contains("Unloading giftaroo game..."));
}

}  // namespace
