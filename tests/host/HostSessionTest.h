#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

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

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) minigames_step(library_, kDt);
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    void Tap(glm::vec2 screen) {
        minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, screen.x, screen.y);
        Step(2);
        minigames_touch(library_, 0, MINIGAMES_TOUCH_ENDED, screen.x, screen.y);
        Step();
    }
    // No scene change under way: the loading screen has gone.
    static bool Settled() { return platform::GameObject::Find("GameLoadingScreen") == nullptr; }
    static bool Loaded(const char* scene) { return platform::Engine::Current().GetSceneManager().GetSceneByName(scene) != nullptr; }

    std::filesystem::path folder_;
    MiniGamesLibrary* library_ = nullptr;
    std::vector<std::string> hostTexts_;

private:
    static void Collect(const char* text, void* texts) { static_cast<std::vector<std::string>*>(texts)->push_back(text); }
};

}  // namespace host::testing
