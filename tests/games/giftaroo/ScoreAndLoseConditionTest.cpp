/*
 * Plays short matches of a catcher against dropped items and checks score, lives, sounds and the
 * end of the game. Begin builds the catcher and starts the match, Drop creates an item already
 * inside the trigger, and the next Step lets physics report the catch. Score and Lives are static,
 * so they outlive any one catcher and a fresh match has to reset them.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "GiftarooTestSupport.h"
#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace games::giftaroo::testing {
namespace {

// A catcher over the origin, started and playing; items appear inside it and are caught in the next
// physics step.
class ScoreAndLoseConditionTest : public GiftarooTest {
protected:
    ScoreAndLoseConditionTest() {
        InstallAudio({"pickup", "powerUp", "hit", "end"});
        spawner = &platform::GameObject::Create("Spawner");
        // The tag matters: Begin passes the component no spawner, though the end of a match
        // switches this object off.
        Tag(*spawner, "Generator");
        gameOverScreen = &platform::GameObject::Create("GameOverScreen");
    }

    // Replaces the catcher of an earlier call, so a table of cases can start match after match.
    // The fields are set before the Step that gives the component its first frame, and StartGame
    // comes after it.
    ScoreAndLoseCondition& Begin(int lives, int maxLives) {
        if (condition) platform::Object::Destroy(&condition->GetGameObject());
        platform::GameObject& catcher = platform::GameObject::Create("Catcher");
        catcher.AddComponent<platform::Rigidbody2D>().SetBodyType(platform::RigidbodyType2D::Kinematic);
        auto& trigger = catcher.AddComponent<platform::BoxCollider2D>();
        trigger.isTrigger = true;
        trigger.size = {4.0f, 4.0f};
        condition = &catcher.AddComponent<ScoreAndLoseCondition>();
        condition->Construct(*audio, scenes);
        condition->startingLives = lives;
        condition->maxLives = maxLives;
        condition->fruitPickupSoundId = "pickup";
        condition->powerUpPickupSoundId = "powerUp";
        condition->killPlayerSoundId = "hit";
        condition->endGameSoundId = "end";
        condition->gameOverScreen = gameOverScreen;
        condition->isPaused = std::make_shared<gamesframework::BoolVariable>();
        Step();
        condition->StartGame();
        return *condition;
    }
    // An item, with a tag when one is given, dropped into the catcher.
    static platform::GameObject& Drop(const std::optional<std::string>& tag) {
        platform::GameObject& item = platform::GameObject::Create("Item");
        // Without gravity the item stays where it appeared, so one that is not caught was passed
        // over and did not just fall out.
        item.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
        item.AddComponent<platform::CircleCollider2D>();
        if (tag) Tag(item, *tag);
        return item;
    }
    bool Playing(const std::string& sound) const { return audio->SoundPlaying(sound); }

    SceneManagerJournal scenes;
    ScoreAndLoseCondition* condition = nullptr;
    platform::GameObject* spawner = nullptr;
    platform::GameObject* gameOverScreen = nullptr;
};

TEST_F(ScoreAndLoseConditionTest, SetupResetsTheMatchAndTheCountdownStartsIt) {
    // Plays the part of a score left by an earlier match; the static would keep 12 if setup did
    // not clear it.
    ScoreAndLoseCondition::Score = 12;
    spawner->SetActive(true);
    Begin(3, 3);
    EXPECT_EQ(ScoreAndLoseCondition::Score, 0);
    EXPECT_EQ(ScoreAndLoseCondition::Lives, 3);
    EXPECT_FALSE(gameOverScreen->ActiveSelf());
    EXPECT_FALSE(condition->IsPaused());
    EXPECT_TRUE(spawner->ActiveSelf());

    condition->RestartGame();
    condition->GoToMenu();
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"Reload", "Previous"}));
}

TEST_F(ScoreAndLoseConditionTest, CaughtItemsScoreGiveOrTakeALife) {
    struct Case {
        std::optional<std::string> tag;
        int lives, maxLives;
        int score, livesAfter;
        const char* sound;  // null: the item passes through untouched
    };
    const std::array<Case, 8> cases{{
        {"Fruits", 2, 3, 1, 2, "pickup"},
        {"PowerUp", 2, 3, 0, 3, "powerUp"},
        {"PowerUp", 3, 3, 0, 3, "powerUp"},  // caught, but no life above the most
        {"KillPlayer", 2, 3, 0, 1, "hit"},
        {"KillPlayer", 0, 3, 0, 0, nullptr},  // over already: nothing is caught
        {"Ground", 2, 3, 0, 2, nullptr},
        {"", 2, 3, 0, 2, nullptr},
        {std::nullopt, 2, 3, 0, 2, nullptr},
    }};
    for (const Case& c : cases) {
        const std::string name = c.tag ? "'" + *c.tag + "' at " + std::to_string(c.lives) : "no tag";
        // Sounds of the previous case would otherwise still count as playing.
        audio->StopAllSounds(false);
        Begin(c.lives, c.maxLives);
        Step();  // a match begun without lives ends here
        // The Ref turns null once the object is destroyed, which is how a catch shows:
        // "KillPlayer" at 2 lives leaves 1 life, plays "hit" and empties the Ref.
        const platform::Ref<platform::GameObject> item(&Drop(c.tag));
        Step();
        EXPECT_EQ(ScoreAndLoseCondition::Score, c.score) << name;
        EXPECT_EQ(ScoreAndLoseCondition::Lives, c.livesAfter) << name;
        EXPECT_EQ(item == nullptr, c.sound != nullptr) << name;
        for (const char* sound : {"pickup", "powerUp", "hit"}) {
            EXPECT_EQ(Playing(sound), c.sound && std::string(c.sound) == sound) << name << ": " << sound;
        }
        // An item left over would sit inside the next case's catcher as well.
        if (item) platform::Object::DestroyImmediate(item.Get());
    }
}

TEST_F(ScoreAndLoseConditionTest, TwoHitsInOneFrameAtOneLifeEndTheGameOnceAndThePanelFollows) {
    Begin(1, 3);
    Drop("KillPlayer");
    Drop("KillPlayer");
    // Both items touch in the same physics step: one takes the lives from 1 to 0, the other must
    // not make them -1.
    Step();
    EXPECT_EQ(ScoreAndLoseCondition::Lives, 0) << "never below 0";
    Step();
    EXPECT_TRUE(condition->IsGameOver());
    EXPECT_FALSE(spawner->ActiveSelf());
    EXPECT_TRUE(Playing("end"));

    const platform::Ref<platform::GameObject> late(&Drop("Fruits"));
    Step(80);  // 1.35 s
    EXPECT_TRUE(late) << "nothing is caught after the end";
    EXPECT_EQ(ScoreAndLoseCondition::Score, 0);
    EXPECT_FALSE(gameOverScreen->ActiveSelf());
    // Counting the frame that ended the game, 81 frames have run before this and 93 after it; at
    // 60 a second, 1.5 s is 90 frames.
    Step(12);
    EXPECT_TRUE(gameOverScreen->ActiveSelf()) << "1.5 s after the last life";
}

}  // namespace
}  // namespace games::giftaroo::testing
