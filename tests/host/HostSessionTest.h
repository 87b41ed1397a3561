#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransformUtility.h"

namespace host::testing {

// A library made through the host's C API on the shipped content, in a 1280 x 720 screen, with a
// persistent-data folder of its own and the texts it sends to the host collected.
class HostSessionTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit HostSessionTest(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("minigames-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        library_ = minigames_create(folder_.c_str(), MINIGAMES_STREAMING_DIR);
        minigames_set_host_callback(library_, &Collect, &hostTexts_);
        minigames_set_screen_size(library_, 1280, 720);
    }
    ~HostSessionTest() override {
        minigames_destroy(library_);
        std::filesystem::remove_all(folder_);
    }

    // The host's message that opens a game, in English.
    void Open(const std::string& gameId) {
        const std::string metadata = R"({"game_id": ")" + gameId + R"(", "app_language": "en"})";
        minigames_send_message(library_, "GameInitializer", "SetGameMetadata", metadata.c_str());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) minigames_step(library_, kDt);
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    // One touch of finger 0, seen in the next step.
    void Touch(int phase, glm::vec2 screen) { minigames_touch(library_, 0, phase, screen.x, screen.y); }
    // The press is held for two frames, so a button sees it.
    void Tap(glm::vec2 screen) {
        Touch(MINIGAMES_TOUCH_BEGAN, screen);
        Step(2);
        Touch(MINIGAMES_TOUCH_ENDED, screen);
        Step();
    }
    // Taps the middle of the named interface object.
    void Press(const char* name) {
        const platform::GameObject* object = platform::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        Tap(platform::RectTransformUtility::WorldToScreenPoint(nullptr, object->GetTransform().Position()));
    }
    bool Sent(const std::string& text) const { return std::find(hostTexts_.begin(), hostTexts_.end(), text) != hostTexts_.end(); }

    static bool Shown(const char* name) { return platform::GameObject::Find(name) != nullptr; }
    // No scene change under way: the loading screen has gone.
    static bool Settled() { return !Shown("GameLoadingScreen"); }
    static bool Loaded(const char* scene) { return platform::Engine::Current().GetSceneManager().GetSceneByName(scene) != nullptr; }
    // The scene is up and the loading screen gone.
    static bool At(const char* scene) { return Settled() && Loaded(scene); }
    static bool BackButtonVisible() {
        return platform::GameObject::Find("BackButton")->GetComponentInParent<gamesframework::BackButtonPresenter>()->IsVisible();
    }

    std::filesystem::path folder_;
    MiniGamesLibrary* library_ = nullptr;
    std::vector<std::string> hostTexts_;

private:
    static void Collect(const char* text, void* texts) { static_cast<std::vector<std::string>*>(texts)->push_back(text); }
};

}  // namespace host::testing
