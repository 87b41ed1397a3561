/*
 * Drives one character through contacts with tagged triggers and checks the score, the end of the
 * level, the sounds and the stored progress. The constructor shares its variables and events with
 * PlayerScripts, so a test reads results from the same objects the script writes. A test usually
 * calls Play, places a trigger with Touch and then steps, since the contact is handled during a
 * physics step. Tests that run several attempts on one character must put the shared values and
 * the body type back before each Play.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LinavoTestSupport.h"
#include "games/linavo/PlayerScripts.h"
#include "gamesframework/scenedata/EventListenerTB.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/scenedata/TBTagManager.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"

namespace games::linavo::testing {
namespace {

// A character over the origin, waiting for Play, and things dropped onto it; level 1 is current.
class PlayerScriptsTest : public LinavoTest {
protected:
    PlayerScriptsTest() {
        // The current level is set before the character exists, because scores and unlocking at
        // the goal are stored against it.
        manager->SetCurrentLevel({levels_->levels.at(1).sceneName, {}});
        tags->tags = {"spike", "score", "win", "inactive"};
        platform::GameObject& ball = platform::GameObject::Create("Character");
        body = &ball.AddComponent<platform::Rigidbody2D>();
        // A static body is not moved by gravity, so the character stays over the origin until
        // StartGame makes it dynamic.
        body->SetBodyType(platform::RigidbodyType2D::Static);
        ball.AddComponent<platform::CircleCollider2D>().radius = 0.4f;
        player = &ball.AddComponent<PlayerScripts>();
        player->Construct(*manager, backButton, *audio);
        player->score = score;
        player->playingLevel = playingLevel;
        player->gameEnded = gameEnded;
        player->won = won;
        player->gameEndedEvent = gameEndedEvent;
        player->scoreUpdatedEvent = scoreUpdated;
        player->rigidbody2D = body;
        // Runs the character's start once its fields are wired. Afterwards the score is 0,
        // playingLevel is true and the manager knows the player, which the first test checks.
        Step();
    }

    // A trigger at the character's place, in the next physics step.
    platform::GameObject& Touch(const std::optional<std::string>& tag, const char* name = "Thing") {
        platform::GameObject& thing = platform::GameObject::Create(name);
        auto& trigger = thing.AddComponent<platform::BoxCollider2D>();
        trigger.isTrigger = true;
        // With no value the object gets no TBTag component at all, which is a different case from
        // a tag that is unknown.
        if (tag) {
            auto& tbTag = thing.AddComponent<gamesframework::TBTag>();
            tbTag.Construct(logs.logger);
            // The tag logs to the fixture's logger, so a test can look for the message of a
            // refused tag.
            tbTag.tagManager = tags;
            tbTag.tagTB = *tag;
        }
        return thing;
    }
    void Play() {
        player->StartGame();
        // This must follow StartGame, which makes the body dynamic. With gravity on, the ball
        // would fall away from the origin before later triggers are placed there.
        body->SetGravityScale(0.0f);  // it stays where the things are
    }
    // Counts the end events raised.
    int& ListenToTheEnd() {
        Listen(gameEndedEvent, [this] { ++ends; });
        // Returns the member itself, so the caller's reference keeps counting events raised after
        // this call.
        return ends;
    }
    bool Playing(const char* sound) const { return audio->SoundPlaying(sound); }

    std::shared_ptr<gamesframework::TBTagManager> tags = std::make_shared<gamesframework::TBTagManager>();
    std::shared_ptr<gamesframework::IntVariable> score = std::make_shared<gamesframework::IntVariable>();
    std::shared_ptr<gamesframework::BoolVariable> playingLevel = std::make_shared<gamesframework::BoolVariable>();
    std::shared_ptr<gamesframework::BoolVariable> gameEnded = std::make_shared<gamesframework::BoolVariable>();
    std::shared_ptr<gamesframework::BoolVariable> won = std::make_shared<gamesframework::BoolVariable>();
    std::shared_ptr<gamesframework::EventTB> gameEndedEvent = std::make_shared<gamesframework::EventTB>();
    std::shared_ptr<gamesframework::EventTB> scoreUpdated = std::make_shared<gamesframework::EventTB>();
    platform::Rigidbody2D* body = nullptr;
    PlayerScripts* player = nullptr;
    int ends = 0;
};

TEST_F(PlayerScriptsTest, StartingResetsTheAttemptAndPlayReleasesTheBodyOnce) {
    EXPECT_EQ(score->Value(), 0);
    EXPECT_TRUE(playingLevel->Value());
    EXPECT_FALSE(gameEnded->Value());
    EXPECT_EQ(manager->player.Get(), player);

    player->StartGame();
    EXPECT_EQ(body->BodyType(), platform::RigidbodyType2D::Dynamic);
    // playingLevel is true while the level waits for Play and turns false once the ball is
    // released.
    EXPECT_FALSE(playingLevel->Value());
    EXPECT_TRUE(Playing("Start"));
    // Silences the first start sound, so a second one could be heard if StartGame ran again.
    audio->StopAllSounds(true);
    Step();
    player->StartGame();
    EXPECT_FALSE(Playing("Start")) << "a second Play does nothing";

    platform::Object::Destroy(&player->GetGameObject());
    Step();
    EXPECT_EQ(manager->player.Get(), nullptr) << "the manager forgets the character that ended";
}

TEST_F(PlayerScriptsTest, TheTagOfWhatItTouchesDecides) {
    struct Case {
        std::optional<std::string> tag;
        int score;
        bool ended;
        bool won;
        const char* sound;
        bool thingGoes;
    };
    const Case cases[] = {
        {"score", 1, false, false, "Score", true},       {"spike", 0, true, false, "Death", false},  {"win", 0, true, true, nullptr, false},
        {std::nullopt, 0, false, false, nullptr, false}, {"Score", 0, false, false, nullptr, false},  // tags are compared exactly
    };
    // One character, case by case: each touch comes while it rolls, on a fresh attempt.
    for (const Case& c : cases) {
        // Brings back the state a fresh character waits in. The body has to be static again
        // because the previous Play made it dynamic.
        score->UpdateValue(0);
        playingLevel->UpdateValue(true);
        gameEnded->UpdateValue(false);
        won->UpdateValue(false);
        body->SetBodyType(platform::RigidbodyType2D::Static);
        audio->StopAllSounds(true);
        Play();
        // Held by reference because a collected star is destroyed during the steps, while other
        // things survive them.
        const platform::Ref<platform::GameObject> thing(&Touch(c.tag));
        // 45 steps are three quarters of a second, longer than the spike's half-second delay, so a
        // delayed end does not reach into the next case.
        Step(45);
        const std::string what = c.tag.value_or("no tag");
        EXPECT_EQ(score->Value(), c.score) << what;
        EXPECT_EQ(gameEnded->Value(), c.ended) << what;
        EXPECT_EQ(won->Value(), c.won) << what;
        if (c.sound) EXPECT_TRUE(Playing(c.sound)) << what;
        EXPECT_EQ(thing.Get() == nullptr, c.thingGoes) << what;
        if (c.ended) EXPECT_EQ(body->BodyType(), platform::RigidbodyType2D::Static) << what << ": the character stops";
        // A thing that is left would still overlap the character and act again in the next case.
        if (thing.Get()) platform::Object::Destroy(thing.Get());
        Step();
    }
}

TEST_F(PlayerScriptsTest, AStarIsCollectedWithoutTheInactiveTagAndTheRefusalIsLogged) {
    // Without "inactive" in the list, the star's change to that tag is refused. The score, the
    // event and the destruction must not depend on it.
    tags->tags = {"spike", "score", "win"};
    int updates = 0;
    Listen(scoreUpdated, [&] { ++updates; });
    Play();
    const platform::Ref<platform::GameObject> star(&Touch("score", "Star"));
    Step(2);
    EXPECT_EQ(score->Value(), 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(star.Get(), nullptr) << "destroyed all the same";
    EXPECT_TRUE(
        logs.destination->Logged(logger::Level::Error, "[TBTag] Tag error: invalid tag 'inactive' not found in Tag Manager! Ignoring"));
}

TEST_F(PlayerScriptsTest, StarsCountWhileTheBodyIsStillStaticOrKinematic) {
    // Play is not called in this test, so the body keeps the type given here and collecting cannot
    // rely on a dynamic body.
    Touch("score", "Star");
    Step(2);
    EXPECT_EQ(score->Value(), 1) << "static, before Play";
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    Touch("score", "Star");
    Step(2);
    EXPECT_EQ(score->Value(), 2) << "kinematic";
    EXPECT_FALSE(gameEnded->Value());
}

TEST_F(PlayerScriptsTest, ASpikeEndsTheLevelLostHalfASecondLater) {
    int& endEvents = ListenToTheEnd();
    manager->UnlockLevel(2);
    // The stored score of 1 is lower than the two stars collected below, so storing a lost attempt
    // would show as 2.
    manager->UpdateLevelScore(levels_->levels.at(1).sceneName, 1);
    Play();
    Touch("score", "Star");
    Step(2);
    Touch("score", "Star");
    Step(2);
    Touch("spike", "Spike");
    Step();
    EXPECT_TRUE(Playing("Death")) << "at once";
    EXPECT_TRUE(gameEnded->Value());
    EXPECT_FALSE(won->Value());
    EXPECT_FALSE(backButton.visible);
    // With a delay of half a second this makes 27 steps, 28 since the touch, and no event yet.
    // Four more make 32, which is past the 30 steps of the delay.
    Step(static_cast<int>(PlayerScripts::kSpikeEndDelay * 60.0f) - 3);
    EXPECT_EQ(endEvents, 0) << "not before half a second";
    Step(4);
    EXPECT_EQ(endEvents, 1);
    EXPECT_EQ(score->Value(), 2);
    EXPECT_EQ(manager->GetLevelScore(levels_->levels.at(1).sceneName), 1) << "a lost level stores nothing";
    Step(60);
    EXPECT_EQ(endEvents, 1) << "the spike still touching ends nothing more";
}

TEST_F(PlayerScriptsTest, ASpikeOrTheGoalBeforePlayOnlySoundsTheSpike) {
    int& endEvents = ListenToTheEnd();
    Touch("spike", "Spike");
    Touch("win", "Goal");
    // A full second, so an end delayed by the spike would have been counted by now.
    Step(60);
    EXPECT_TRUE(Playing("Death"));
    EXPECT_FALSE(gameEnded->Value());
    EXPECT_EQ(endEvents, 0);
    EXPECT_FALSE(manager->IsLevelUnlocked(levels_->levels.at(2).sceneName));
}

TEST_F(PlayerScriptsTest, TheGoalStoresTheBestScoreAndUnlocksTheNextLevel) {
    struct Attempt {
        int stars;
        int best;
    };
    const std::string level = levels_->levels.at(1).sceneName;
    int& endEvents = ListenToTheEnd();
    // The stored best has to go 2, 2, 3, 3: one star does not lower the 2, three stars raise it,
    // and an attempt without stars leaves the 3.
    for (const Attempt attempt : {Attempt{2, 2}, Attempt{1, 2}, Attempt{3, 3}, Attempt{0, 3}}) {
        score->UpdateValue(0);
        playingLevel->UpdateValue(true);
        gameEnded->UpdateValue(false);
        body->SetBodyType(platform::RigidbodyType2D::Static);
        Play();
        for (int i = 0; i < attempt.stars; ++i) {
            Touch("score", "Star");
            Step(2);
        }
        // The counter runs on through the attempts, so each one is checked for exactly one more
        // event.
        const int before = endEvents;
        Touch("win", "Goal");
        // Three steps are enough here, because the goal ends the level without the spike's
        // half-second wait.
        Step(3);
        EXPECT_EQ(endEvents, before + 1);
        EXPECT_TRUE(won->Value());
        EXPECT_EQ(manager->GetLevelScore(level), attempt.best) << attempt.stars << " stars";
        EXPECT_TRUE(manager->IsLevelUnlocked(levels_->levels.at(2).sceneName));
        // The goal is not destroyed by being touched. Left in place, it would end the next attempt
        // before its stars are collected.
        for (platform::GameObject* goal : gamesframework::TBTag::FindGameObjectsWithTBTag("win")) platform::Object::Destroy(goal);
        Step();
    }
}

TEST_F(PlayerScriptsTest, ASpikeAndTheGoalInOneStepEndTheLevelOnce) {
    int& endEvents = ListenToTheEnd();
    Play();
    // The order of these two calls decides the result: the spike comes first, so the level is lost
    // and the goal's contact must neither win it nor unlock the next one.
    Touch("spike", "Spike");
    Touch("win", "Goal");
    // Waits past the spike's delay, so a second end event from either contact would be counted.
    Step(60);
    EXPECT_EQ(endEvents, 1);
    EXPECT_FALSE(won->Value()) << "the spike was enabled first, so its contact came first";
    EXPECT_FALSE(manager->IsLevelUnlocked(levels_->levels.at(2).sceneName));
}

}  // namespace
}  // namespace games::linavo::testing
