#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace platform::testing {

// A fresh engine over a temporary persistent-data folder, stepped with a fixed dt.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    EngineTest() : folder_(MakeFolder()) { engine_ = std::make_unique<Engine>(Options()); }
    ~EngineTest() override {
        engine_.reset();
        std::filesystem::remove_all(folder_);
    }

    EngineOptions Options() const {
        EngineOptions options;
        options.persistentDataPath = folder_ / "persistent";
        options.streamingAssetsPath = folder_ / "streaming";
        return options;
    }
    void RestartEngine() {
        engine_.reset();
        engine_ = std::make_unique<Engine>(Options());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    // Steps frames until done holds, for at most a few seconds of real time (work on other threads,
    // such as network replies, arrives meanwhile).
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    Engine& engine() { return *engine_; }
    // The journal's entries that name the fragment, in order.
    std::vector<std::string> EntriesWith(const std::string& fragment) const {
        std::vector<std::string> found;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(found),
                     [&](const std::string& entry) { return entry.find(fragment) != std::string::npos; });
        return found;
    }
    bool Journaled(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }
    const std::filesystem::path& folder() const { return folder_; }

    LogCapture log;
    // Hook journal of Recorders; it outlives the engine so shutdown hooks can still write to it.
    std::vector<std::string> journal;

private:
    static std::filesystem::path MakeFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto folder = std::filesystem::temp_directory_path() /
                      ("minigames-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

// Writes every hook it receives, with its label, to a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace platform::testing
