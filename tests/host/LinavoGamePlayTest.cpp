/*
 * Plays the first level of the line-drawing game from the menu to a win, goes on to the second
 * level and backs out screen by screen until the game closes. Stroke draws in world coordinates,
 * while the scores, unlocked levels and the tutorial flag are read from the engine's stored
 * settings. The steps build on each other: the win writes the settings that the star total and the
 * next level are checked against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "HostSessionTest.h"
#include "games/linavo/PlayerScripts.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace {

using games::linavo::PlayerScripts;

// The line-drawing game as a host runs it, on the shipped content: touches go in through the C API.
class LinavoGamePlayTest : public host::testing::HostSessionTest {
protected:
    LinavoGamePlayTest() : HostSessionTest("linavo-play") {}

    // A finger drawing through the world points, a touch a frame, 60 frames from corner to corner.
    void Stroke(const std::vector<glm::vec2>& corners) {
        const platform::Camera& camera = *platform::Camera::Main();
        // The points lie in the plane z = 0 and go through the main camera, so a stroke lands on
        // the same spot of the level whatever the camera's framing.
        const auto screen = [&camera](glm::vec2 world) { return glm::vec2(camera.WorldToScreenPoint(glm::vec3(world, 0.0f))); };
        Touch(MINIGAMES_TOUCH_BEGAN, screen(corners.front()));
        Step();
        for (size_t i = 1; i < corners.size(); ++i) {
            // k starts at 1 because the corner before was already touched, and k = 60 lands
            // exactly on the next one. For the ramp below, k = 30 touches (0, -0.65).
            for (int k = 1; k <= 60; ++k) {
                Touch(MINIGAMES_TOUCH_MOVED, screen(glm::mix(corners[i - 1], corners[i], static_cast<float>(k) / 60.0f)));
                Step();
            }
        }
        Touch(MINIGAMES_TOUCH_ENDED, screen(corners.back()));
        Step();
    }

    static PlayerScripts* Character() {
        platform::GameObject* character = platform::GameObject::Find("Character");
        return character ? character->GetComponent<PlayerScripts>() : nullptr;
    }
    static std::string Total() { return platform::GameObject::Find("TotalStars")->GetComponent<platform::Text>()->text; }
    static platform::StoredSettings& Settings() { return platform::Engine::Current().Settings(); }
};

TEST_F(LinavoGamePlayTest, AChildDrawsARampWinsTheFirstLevelAndGoesOnToTheNext) {
    Open("linavo");
    ASSERT_TRUE(StepUntil([] { return At("LinavoMenu") && Shown("MenuPlayButton"); }));
    Press("MenuPlayButton");
    ASSERT_TRUE(StepUntil([] { return At("LinavoLevelSelect") && Shown("1"); }));
    EXPECT_EQ(Total(), "0/36");
    // A level is open when its key exists: the first has one from the start, the second gets one
    // only through the win below.
    EXPECT_TRUE(Settings().HasKey("TB_QX_LNV_LinavoLevel01"));
    EXPECT_FALSE(Settings().HasKey("TB_QX_LNV_LinavoLevel02"));

    Press("2");
    // Nothing can be waited for when nothing should happen, so a full second passes to give a
    // wrong scene change time to show.
    Step(60);
    EXPECT_TRUE(At("LinavoLevelSelect")) << "a locked level opens nothing";
    Press("Face");  // the first button's face
    ASSERT_TRUE(StepUntil([] { return At("LinavoLevel01") && Character(); }));

    ASSERT_TRUE(Shown("TutorialPage")) << "the tutorial shows the first time";
    EXPECT_FALSE(BackButtonVisible());
    Press("TutorialPage");
    // There is no extra wait here: the three frames that Press runs must be enough to close the
    // page.
    ASSERT_FALSE(Shown("TutorialPage"));
    EXPECT_TRUE(BackButtonVisible());

    // The line falls 4.7 units over 11.2, left to right, and is drawn before play is pressed so
    // the ball has a slope to roll down.
    Stroke({{-5.6f, 1.7f}, {5.6f, -3.0f}});
    Press("PlayButton");
    ASSERT_TRUE(Shown("ReplayButton"));
    ASSERT_TRUE(StepUntil([] { return Shown("EndPanel"); })) << "the ball rolls home";
    EXPECT_TRUE(Character()->won->Value());
    EXPECT_EQ(Settings().GetInt("TB_QX_LNV_LinavoLevel01_score"), 3);
    EXPECT_TRUE(Settings().HasKey("TB_QX_LNV_LinavoLevel02"));
    EXPECT_EQ(Settings().GetInt("TB_QX_LNV_tutorial_watched"), 1);

    Press("NextButton");
    ASSERT_TRUE(StepUntil([] { return At("LinavoLevel02") && !At("LinavoLevel01"); }));
    EXPECT_FALSE(Shown("TutorialPage")) << "once is enough";

    // Each back press goes up one screen: level, level selection, menu, then out of the game.
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return At("LinavoLevelSelect") && Shown("2"); }));
    EXPECT_EQ(Total(), "3/36");

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return At("LinavoMenu") && !At("LinavoLevelSelect"); }));
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return Sent("CLOSE_UNITY"); }));
    EXPECT_TRUE(Sent("Unloading linavo game..."));
}

}  // namespace
