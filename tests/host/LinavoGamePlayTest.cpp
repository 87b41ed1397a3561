#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>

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

constexpr float kDt = 1.0f / 60.0f;

// The line-drawing game as a host runs it, on the shipped content: touches go in through the C API.
class LinavoGamePlayTest : public ::testing::Test {
protected:
    LinavoGamePlayTest() {
        std::filesystem::remove_all(Folder());
        library_ = minigames_create(Folder().c_str(), MINIGAMES_STREAMING_DIR);
        minigames_set_host_callback(
            library_, [](const char* text, void* sent) { static_cast<std::vector<std::string>*>(sent)->push_back(text); }, &sent_);
        minigames_set_screen_size(library_, 1280, 720);
    }
    ~LinavoGamePlayTest() override {
        minigames_destroy(library_);
        std::filesystem::remove_all(Folder());
    }
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() / ("minigames-linavo-play-" + std::to_string(::getpid()));
    }

    void Frames(int count) {
        while (count-- > 0) minigames_step(library_, kDt);
    }
    // Frames until done holds, for at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > seconds * 60.0f) return false;
            Frames(1);
        }
        return true;
    }
    bool Sent(const std::string& text) const { return std::find(sent_.begin(), sent_.end(), text) != sent_.end(); }
    void Finger(int phase, glm::vec2 at) { minigames_touch(library_, 0, phase, at.x, at.y); }
    // A tap on the middle of the named interface object.
    void Press(const char* name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        const glm::vec2 at = platform::RectTransformUtility::WorldToScreenPoint(nullptr, object->GetTransform().Position());
        Finger(MINIGAMES_TOUCH_BEGAN, at);
        Frames(2);
        Finger(MINIGAMES_TOUCH_ENDED, at);
        Frames(1);
    }
    // A finger drawing through the world points, a touch a frame, 60 frames from corner to corner.
    void Stroke(const std::vector<glm::vec2>& corners) {
        const platform::Camera& camera = *platform::Camera::Main();
        const auto screen = [&camera](glm::vec2 world) { return glm::vec2(camera.WorldToScreenPoint(glm::vec3(world, 0.0f))); };
        Finger(MINIGAMES_TOUCH_BEGAN, screen(corners.front()));
        Frames(1);
        for (size_t i = 1; i < corners.size(); ++i) {
            for (int k = 1; k <= 60; ++k) {
                Finger(MINIGAMES_TOUCH_MOVED, screen(glm::mix(corners[i - 1], corners[i], static_cast<float>(k) / 60.0f)));
                Frames(1);
            }
        }
        Finger(MINIGAMES_TOUCH_ENDED, screen(corners.back()));
        Frames(1);
    }

    static bool Shown(const char* name) { return platform::GameObject::Find(name) != nullptr; }
    static bool Open(const char* scene) {
        return !Shown("GameLoadingScreen") && platform::Engine::Current().GetSceneManager().GetSceneByName(scene) != nullptr;
    }
    static bool BackButtonShown() {
        return platform::GameObject::Find("BackButton")->GetComponentInParent<gamesframework::BackButtonPresenter>()->IsVisible();
    }
    static PlayerScripts* Character() {
        platform::GameObject* character = platform::GameObject::Find("Character");
        return character ? character->GetComponent<PlayerScripts>() : nullptr;
    }
    static std::string Total() { return platform::GameObject::Find("TotalStars")->GetComponent<platform::Text>()->text; }
    static platform::StoredSettings& Settings() { return platform::Engine::Current().Settings(); }

    MiniGamesLibrary* library_ = nullptr;
    std::vector<std::string> sent_;
};

TEST_F(LinavoGamePlayTest, AChildDrawsARampWinsTheFirstLevelAndGoesOnToTheNext) {
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id": "linavo", "app_language": "en"})");
    ASSERT_TRUE(Until([] { return Open("LinavoMenu") && Shown("MenuPlayButton"); }));
    Press("MenuPlayButton");
    ASSERT_TRUE(Until([] { return Open("LinavoLevelSelect") && Shown("1"); }));
    EXPECT_EQ(Total(), "0/36");
    EXPECT_TRUE(Settings().HasKey("TB_QX_LNV_LinavoLevel01"));
    EXPECT_FALSE(Settings().HasKey("TB_QX_LNV_LinavoLevel02"));

    Press("2");
    Frames(60);
    EXPECT_TRUE(Open("LinavoLevelSelect")) << "a locked level opens nothing";
    Press("Face");  // the first button's face
    ASSERT_TRUE(Until([] { return Open("LinavoLevel01") && Character(); }));

    ASSERT_TRUE(Shown("TutorialPage")) << "the tutorial shows the first time";
    EXPECT_FALSE(BackButtonShown());
    Press("TutorialPage");
    ASSERT_FALSE(Shown("TutorialPage"));
    EXPECT_TRUE(BackButtonShown());

    Stroke({{-5.6f, 1.7f}, {5.6f, -3.0f}});
    Press("PlayButton");
    ASSERT_TRUE(Shown("ReplayButton"));
    ASSERT_TRUE(Until([] { return Shown("EndPanel"); })) << "the ball rolls home";
    EXPECT_TRUE(Character()->won->Value());
    EXPECT_EQ(Settings().GetInt("TB_QX_LNV_LinavoLevel01_score"), 3);
    EXPECT_TRUE(Settings().HasKey("TB_QX_LNV_LinavoLevel02"));
    EXPECT_EQ(Settings().GetInt("TB_QX_LNV_tutorial_watched"), 1);

    Press("NextButton");
    ASSERT_TRUE(Until([] { return Open("LinavoLevel02") && !Open("LinavoLevel01"); }));
    EXPECT_FALSE(Shown("TutorialPage")) << "once is enough";

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(Until([] { return Open("LinavoLevelSelect") && Shown("2"); }));
    EXPECT_EQ(Total(), "3/36");

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(Until([] { return Open("LinavoMenu") && !Open("LinavoLevelSelect"); }));
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(Until([this] { return Sent("CLOSE_UNITY"); }));
    EXPECT_TRUE(Sent("Unloading linavo game..."));
}

}  // namespace
