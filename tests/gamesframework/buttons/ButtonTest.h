#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "audio/AudioTest.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing::buttons {

// Press-animated buttons made from templates through the application container, which holds the
// logger and an audio manager without sound tables: every press sound is a miss the manager logs,
// so the log counts the sounds played by id.
//
// The templates' cycles last 3, 4 and 2 frames (each duration half a frame short of that many), so
// the press effect runs on the 10th frame after the click.
class ButtonTest : public platform::testing::EngineTest {
protected:
    static constexpr int kFirstCycleFrames = 3;
    static constexpr int kSecondCycleFrames = 4;
    static constexpr int kThirdCycleFrames = 2;
    static constexpr int kEffectFrame = kFirstCycleFrames + kSecondCycleFrames + kThirdCycleFrames + 1;

    ButtonTest() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(log_.logger);
        app.Bind<ILocalizationManager>().FromInstance(localization_);
        GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        app.Bind<AudioManager>().FromInstance(app.InstantiatePrefabForComponentForLife<AudioManager>("Audio"));
        RegisterButton<LockableButton>("Lockable");
    }
    ~ButtonTest() override { engine().GetSceneManager().UnloadEverything(); }

    // A cycle duration that samples exactly `frames` frames at the fixed dt.
    static float CycleOf(int frames) { return (static_cast<float>(frames) - 0.5f) * kDt; }

    // A template: a UI object with a Button and a T that animates the object's own rectangle, with
    // the fixture's cycle lengths and "locked" as the locked sound; `configure` runs last.
    template <class T>
    void RegisterButton(const std::string& name, std::function<void(T&)> configure = {}) {
        engine().Prefabs().Register(name, [configure](platform::GameObject& root) {
            auto& button = root.AddComponent<platform::Button>();
            auto& tap = root.AddComponent<T>();
            tap._uiButton = &button;
            tap._parentAnimator = root.GetRectTransform();
            tap.AnimationFirstCycleDuration = CycleOf(kFirstCycleFrames);
            tap.AnimationSecondCycleDuration = CycleOf(kSecondCycleFrames);
            tap.AnimationThirdCycleDuration = CycleOf(kThirdCycleFrames);
            if constexpr (std::is_base_of_v<LockableButton, T>) tap.lockedSoundID = "locked";
            if (configure) configure(tap);
        });
    }

    // A new instance, injected and awake, not yet started.
    template <class T = LockableButton>
    T& Make(const std::string& prefab = "Lockable") {
        return engine().ApplicationContainer().InstantiatePrefabForComponent<T>(prefab, nullptr);
    }

    static void Click(const TapAction& tap) { tap.GetGameObject().GetComponent<platform::Button>()->Press(); }
    static float Scale(const TapAction& tap) { return tap.GetTransform().LocalScale().x; }

    // How many times a press sound with this id was played.
    size_t Plays(const std::string& id) const {
        size_t count = 0;
        for (const auto& entry : log_.destination->Entries()) {
            if (entry.level == logger::Level::Info && entry.msg == "Audio error. Clip not found: " + id) ++count;
        }
        return count;
    }
    const platform::testing::RecordingDestination& Logs() const { return *log_.destination; }

private:
    platform::testing::RecordingLogger log_;
    audio::FakeLocalization localization_;
};

}  // namespace gamesframework::testing::buttons
