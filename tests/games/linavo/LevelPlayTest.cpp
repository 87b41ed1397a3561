/*
 * Runs real levels frame by frame, from drawn lines to the end screen. OpenLevel loads the scene,
 * then lines come either from Draw, which builds Line objects directly, or from Swipe, which sends
 * touches through the game's own LineCreator; PlayUntilTheEnd then starts the ball and waits. The
 * static lookups find scene objects by name, so they need an open level. The constructor marks the
 * tutorial as watched, and the tutorial test removes that mark again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "LinavoTestSupport.h"
#include "games/linavo/EndGameUI.h"
#include "games/linavo/GameTutorial.h"
#include "games/linavo/GameplayUI.h"
#include "games/linavo/Line.h"
#include "games/linavo/LineCreator.h"
#include "games/linavo/PlayerScripts.h"
#include "gamesframework/scenedata/EventListenerTB.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/scenedata/TBTagManager.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/StandaloneInputModule.h"

namespace games::linavo::testing {
namespace {

using Stroke = std::vector<glm::vec2>;

// A stroke for each level that takes the ball home through its three stars.
struct Solution {
    const char* scene;
    std::vector<Stroke> strokes;
};
// Entries follow the order of the shipped list, since the test pairs them by index. Several
// strokes serve levels where the ball has to turn: in LinavoLevel08 the first ends at x 5.0, and
// the upright part of the second at x 6.3 sends the ball back to the left.
const Solution kSolutions[] = {
    {"LinavoLevel01", {{{-5.6f, 1.7f}, {5.6f, -3.0f}}}},
    {"LinavoLevel02", {{{5.6f, 2.0f}, {-5.6f, -2.6f}}}},
    {"LinavoLevel03", {{{-5.6f, 2.2f}, {5.6f, -2.2f}}}},
    {"LinavoLevel04", {{{-5.8f, 2.4f}, {3.0f, -1.4f}, {5.8f, -1.4f}}}},
    {"LinavoLevel05", {{{5.8f, 2.4f}, {1.0f, -1.8f}, {-5.8f, -2.4f}}}},
    {"LinavoLevel06", {{{-5.9f, 2.6f}, {-1.0f, -2.6f}, {1.0f, -2.8f}, {5.6f, -0.6f}}}},
    {"LinavoLevel07", {{{-5.9f, 2.6f}, {-1.6f, 0.6f}, {1.6f, 0.5f}, {5.8f, -2.8f}}}},
    {"LinavoLevel08", {{{-5.8f, 2.8f}, {5.0f, 0.8f}}, {{6.3f, 1.2f}, {6.3f, -0.8f}, {-5.6f, -2.8f}}}},
    {"LinavoLevel09", {{{-6.0f, 1.4f}, {5.8f, -1.4f}}}},
    {"LinavoLevel10", {{{5.9f, 2.6f}, {1.6f, 0.9f}, {-1.6f, 0.8f}, {-5.8f, -2.6f}}}},
    {"LinavoLevel11", {{{-5.9f, 2.6f}, {-1.5f, -2.2f}, {5.8f, -2.6f}}}},
    {"LinavoLevel12",
     {{{-6.0f, 3.4f}, {4.6f, 1.6f}}, {{6.2f, 2.1f}, {6.2f, 0.8f}, {-4.4f, -1.0f}}, {{-6.2f, -0.6f}, {-6.2f, -1.6f}, {5.8f, -3.6f}}}},
};

class LevelPlayTest : public LinavoTest {
protected:
    LevelPlayTest() {
        engine().Device().screenWidth = 1280;
        engine().Device().screenHeight = 720;
        engine().Settings().SetInt(GameTutorial::kWatchedKey, 1);
    }

    // Looked up afresh on each call, because loading a level replaces these objects and a stored
    // reference would point at a destroyed one.
    static PlayerScripts& Character() { return *platform::GameObject::Find("Character")->GetComponent<PlayerScripts>(); }
    static LineCreator& Creator() { return *platform::GameObject::Find("LineCreator")->GetComponent<LineCreator>(); }
    static GameplayUI& Gameplay() { return *platform::GameObject::Find("GameplayUI")->GetComponent<GameplayUI>(); }
    // Finds only lines under LinesSpawner, the ones drawn by finger; the objects made by Draw are
    // not its children.
    static std::vector<Line*> Lines() { return platform::GameObject::Find("LinesSpawner")->GetComponentsInChildren<Line>(); }

    // Each stroke as the finger draws it: its corners joined by points a little over 0.1 apart.
    static void Draw(const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            platform::GameObject& object = platform::GameObject::Create("SolutionLine");
            auto& line = object.AddComponent<Line>();
            line.collider = &object.AddComponent<platform::EdgeCollider2D>();
            for (size_t i = 0; i + 1 < stroke.size(); ++i) {
                // The count is cut to a whole number, so the gap is 0.12 or more except on very
                // short segments: a length of 1.0 gives 8 steps of 0.125. The minimum of 1 keeps
                // the division below from being by zero when two corners nearly coincide.
                const int steps = std::max(1, static_cast<int>(glm::distance(stroke[i], stroke[i + 1]) / 0.12f));
                for (int k = 0; k < steps; ++k) line.UpdateLine(glm::mix(stroke[i], stroke[i + 1], static_cast<float>(k) / steps));
            }
            // The inner loop stops short of each segment's end, since the next segment starts
            // there; the last corner has no next segment and is added here.
            line.UpdateLine(stroke.back());
        }
    }
    // A finger on the screen, moving through the world points one frame each.
    void Swipe(const std::vector<glm::vec2>& world) {
        const platform::Camera* camera = platform::Camera::Main();
        for (size_t i = 0; i < world.size(); ++i) {
            const glm::vec2 screen(camera->WorldToScreenPoint(glm::vec3(world[i], 0.0f)));
            const platform::TouchPhase phase = i == 0                  ? platform::TouchPhase::Began
                                               : i + 1 == world.size() ? platform::TouchPhase::Ended
                                                                       : platform::TouchPhase::Moved;
            engine().GetInput().InjectTouch(0, phase, screen);
            Step();
        }
        // One more frame, so the release is handled before the caller looks at the lines.
        Step();
    }
    // Play, then up to 20 s of simulated time until the level ends.
    bool PlayUntilTheEnd() {
        // The result true means the level ended, won or lost, so callers check `won` themselves.
        // After 1200 frames without an end it is false.
        Gameplay().OnPlay();
        for (int frame = 0; frame < 20 * 60; ++frame) {
            Step();
            if (Character().gameEnded->Value()) return true;
        }
        return false;
    }
    void AddEventSystem() {
        platform::GameObject& events = platform::GameObject::Create("EventSystem");
        events.AddComponent<platform::EventSystem>();
        events.AddComponent<platform::StandaloneInputModule>();
    }
};

TEST_F(LevelPlayTest, EveryShippedLevelIsSolvedWithAllItsStars) {
    ASSERT_GE(levels_->levels.size(), 12u);
    ASSERT_EQ(std::size(kSolutions), levels_->levels.size());
    for (size_t i = 0; i < levels_->levels.size(); ++i) {
        const LinavoLevel& level = levels_->levels[i];
        ASSERT_EQ(level.sceneName, kSolutions[i].scene);
        OpenLevel(i);
        // Only after OpenLevel, whose scene load would clear away strokes drawn earlier.
        Draw(kSolutions[i].strokes);
        ASSERT_TRUE(PlayUntilTheEnd()) << level.sceneName << ": the ball stopped on the way, at " << Character().GetTransform().Position().x
                                       << ", " << Character().GetTransform().Position().y;
        EXPECT_TRUE(Character().won->Value()) << level.sceneName;
        EXPECT_EQ(Character().score->Value(), static_cast<int>(level.stars.size())) << level.sceneName;
        // The manager's record is read two frames after the end, which leaves time for the result
        // to reach it.
        Step(2);
        EXPECT_EQ(manager->GetLevelScore(level.sceneName), static_cast<int>(level.stars.size())) << level.sceneName;
    }
}

TEST_F(LevelPlayTest, ALineDrawnWithTheFingerCarriesTheBall) {
    OpenLevel(0);
    int firstLines = 0;
    Listen(Creator().drewFirstLineEvent, [&] { ++firstLines; });

    Swipe({{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_TRUE(Lines().empty()) << "a tap makes a one-point line, dropped at release";
    EXPECT_EQ(firstLines, 0);

    std::vector<glm::vec2> stroke;
    for (const Stroke& corners : kSolutions[0].strokes) {
        // 81 points along a line of about 12.1 units lie some 0.15 apart; more than 60 of them
        // must remain in the line.
        for (int k = 0; k <= 80; ++k) stroke.push_back(glm::mix(corners.front(), corners.back(), k / 80.0f));
    }
    Swipe(stroke);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_GT(Lines().front()->points.size(), 60u);
    EXPECT_EQ(firstLines, 1);
    // Runs at y -4 and below, under the first stroke, which ends at -3, so it adds a line without
    // crossing the ball's way.
    Swipe({{-3.0f, -4.0f}, {-2.0f, -4.2f}, {-1.0f, -4.4f}, {0.0f, -4.6f}});
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(firstLines, 1) << "once per attempt";

    ASSERT_TRUE(PlayUntilTheEnd());
    EXPECT_TRUE(Character().won->Value());
    const size_t lines = Lines().size();
    Swipe({{-3.0f, 3.0f}, {-2.0f, 3.0f}, {-1.0f, 3.0f}});
    EXPECT_EQ(Lines().size(), lines) << "no drawing after Play";
}

TEST_F(LevelPlayTest, APressOverThePlayButtonStartsNoLine) {
    OpenLevel(0);
    AddEventSystem();
    Step();
    const platform::Camera* camera = platform::Camera::Main();
    const glm::vec3 play = platform::GameObject::Find("PlayButton")->GetTransform().Position();
    // Swipe takes world points, so the button's place goes to the screen and back to the world.
    // The finger then slides 3 units away, and leaving the button must not start a line either.
    const glm::vec2 playWorld(
        camera->ScreenToWorldPoint(glm::vec3(platform::RectTransformUtility::WorldToScreenPoint(nullptr, play), 0.0f)));
    Swipe({playWorld, playWorld + glm::vec2(-1.0f, 0.0f), playWorld + glm::vec2(-2.0f, 0.0f), playWorld + glm::vec2(-3.0f, 0.0f)});
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LevelPlayTest, TheTutorialShowsUntilFinishedOnceAndPausesTheDrawing) {
    engine().Settings().DeleteKey(GameTutorial::kWatchedKey);
    // FinishTutorial in the first round sets the key that the second round starts with, so the
    // order false, true matters.
    for (bool watched : {false, true}) {
        OpenLevel(0);
        auto* tutorial = platform::GameObject::Find("Tutorial")->GetComponent<GameTutorial>();
        EXPECT_EQ(platform::GameObject::Find("TutorialPage") != nullptr, !watched);
        EXPECT_EQ(tutorial->paused(), !watched);
        EXPECT_EQ(backButton.visible, watched);
        if (watched) continue;

        Swipe({{-2.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
        EXPECT_TRUE(Lines().empty()) << "no line while the tutorial shows";
        tutorial->FinishTutorial();
        EXPECT_EQ(engine().Settings().GetInt(GameTutorial::kWatchedKey), 1);
        EXPECT_TRUE(backButton.visible);
        EXPECT_FALSE(platform::GameObject::Find("TutorialPage"));
        Swipe({{-2.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
        EXPECT_EQ(Lines().size(), 1u) << "drawing works after it";
    }
}

TEST_F(LevelPlayTest, ATutorialNotPlayedOnlyOnceShowsAtEveryStart) {
    for (int start = 0; start < 2; ++start) {
        platform::GameObject& overlay = platform::GameObject::Create("Overlay");
        // Kept inactive while the fields are set, so the component wakes with them in place.
        overlay.SetActive(false);
        platform::GameObject& page = overlay.AddChild("Page");
        auto& tutorial = overlay.AddComponent<GameTutorial>();
        // The fixture's constructor has already set the watched key, which hides a tutorial that
        // plays only once; this one must show regardless.
        tutorial.playOnlyOnce = false;
        tutorial._paused = std::make_shared<gamesframework::BoolVariable>();
        tutorial.Construct(backButton);
        overlay.SetActive(true);
        EXPECT_FALSE(page.ActiveSelf()) << "hidden when it wakes";
        Step();
        EXPECT_TRUE(page.ActiveSelf()) << "start " << start << ", watched: " << engine().Settings().HasKey(GameTutorial::kWatchedKey);
        tutorial.FinishTutorial();
        platform::Object::Destroy(&overlay);
        Step();
    }
}

TEST_F(LevelPlayTest, TheEndScreenAfterALossOffersNextOnlyWhenItIsOpen) {
    for (bool nextOpen : {false, true}) {
        // The manager outlives the scene load and the unlock is not undone, so the locked round
        // has to come first.
        if (nextOpen) manager->UnlockLevel(1);
        OpenLevel(0);
        Gameplay().OnPlay();  // no line: the ball falls past everything, then lands on a spike of ours
        platform::GameObject& spike = platform::GameObject::Create("Spike");
        spike.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
        auto& trigger = spike.AddComponent<platform::BoxCollider2D>();
        trigger.isTrigger = true;
        trigger.size = {3.0f, 0.5f};
        auto& tag = spike.AddComponent<gamesframework::TBTag>();
        tag.tagManager = std::make_shared<gamesframework::TBTagManager>();
        tag.tagTB = "spike";
        Step(90);
        ASSERT_TRUE(Character().gameEnded->Value());
        EXPECT_TRUE(platform::GameObject::Find("EndPanel")) << "shown after the end";
        EXPECT_EQ(platform::GameObject::Find("NextButton") != nullptr, nextOpen);
        EXPECT_TRUE(audio->SoundPlaying("Lose"));
    }
}

TEST_F(LevelPlayTest, NextAfterTheLastLevelShowsTheLastPanelAndBackLeavesIt) {
    const size_t last = levels_->levels.size() - 1;
    OpenLevel(last);
    Draw(kSolutions[last].strokes);
    ASSERT_TRUE(PlayUntilTheEnd());
    Step(2);
    ASSERT_TRUE(platform::GameObject::Find("NextButton"));
    EXPECT_TRUE(audio->SoundPlaying("Win"));
    auto* end = platform::GameObject::Find("EndScreen")->GetComponent<EndGameUI>();
    // A win on the last level still offers the button; pressing it swaps the panels and asks for
    // no scene, as `scenes.calls` later holds only the step back.
    end->PressNextButton();
    Step();
    EXPECT_TRUE(platform::GameObject::Find("LastLevelPanel"));
    EXPECT_FALSE(platform::GameObject::Find("EndPanel"));
    EXPECT_TRUE(audio->SoundPlaying("EndGame"));
    // SceneFlow only notes the request, so the scene is still there for the checks after the next
    // frame.
    end->GoBack();
    Step();
    EXPECT_FALSE(audio->SoundPlaying("EndGame"));
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"Previous"}));
}

}  // namespace
}  // namespace games::linavo::testing
