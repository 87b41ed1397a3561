/*
 * Supplies the doubles and the fixture for tests that run the game scene flow inside the test
 * engine. The fixture registers scene recipes, then LoadEntry opens the entry scene with the
 * doubles bound into its container and picks up the scene and its manager, and Launch goes on
 * until the first game scene is open. After that, a test requests scene changes or presses back,
 * and frames are stepped until the flow settles. Results are read from the doubles' call lists,
 * the probes' lines, the close URLs and the log.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamesframework/sceneflow/AbstractGameHandler.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/GameLoader.h"
#include "gamesframework/sceneflow/GameSceneManager.h"
#include "gamesframework/shell/GameLoadingScreenController.h"
#include "gamesframework/shell/LocalizationInstaller.h"
#include "logger/ILoggerDestination.h"
#include "logger/TbLogger.h"
#include "platform/scenes/SceneBuilder.h"
#include "sceneflow/RecipeBundleManager.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"
#include "uiframework/IButtonActionInputPort.h"

namespace gamesframework::testing::sceneflow {

using platform::testing::RecordingDestination;
using platform::testing::RecordingLogger;

// Starts visible, so a test can see the effect of a Hide even when it is the first call. Show and
// Hide are listed in call order, repeats included; SetSprite leaves no trace.
class FakeBackButton : public IBackButtonPresenter {
public:
    bool IsVisible() const override { return visible; }
    void Show() override {
        visible = true;
        calls.push_back("Show");
    }
    void Hide() override {
        visible = false;
        calls.push_back("Hide");
    }
    void SetSprite(std::shared_ptr<platform::Sprite>) override {}

    bool visible = true;
    std::vector<std::string> calls;
};

class FakeLoadingScreen : public IGameLoadingScreenPresenter {
public:
    void ChangeLoadingScreen(std::shared_ptr<platform::Sprite>, std::shared_ptr<platform::Sprite>,
                             std::shared_ptr<platform::Sprite>) override {}
    void SetOpacity(float value) override {
        opacity = value;
        // std::to_string writes six decimals, so an opacity of 0.5 is listed as "SetOpacity
        // 0.500000".
        calls.push_back("SetOpacity " + std::to_string(value));
    }
    void ShowLoadingIndicator(bool visible) override { calls.push_back(visible ? "ShowIndicator" : "HideIndicator"); }
    void SetActive(bool value) override {
        active = value;
        calls.push_back(value ? "SetActive true" : "SetActive false");
    }

    bool active = false;
    float opacity = 0.0f;
    std::vector<std::string> calls;
};

class FakeButtonPort : public uiframework::IButtonActionInputPort {
public:
    void ExecuteAction() override {
        // Calling an empty std::function would throw std::bad_function_call, so a press before an
        // action is assigned does nothing.
        if (action) action();
    }
    void AssignAction(std::function<void()> value) override { action = std::move(value); }

    std::function<void()> action;
};

class TestGameHandler : public AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override { return installerScene; }

    std::string installerScene;
};

// A content layer whose scene unloads can be made to fail after a frame.
class FaultyBundleManager : public bundles::RecipeBundleManager {
public:
    // The strings are taken by value so that they live in the coroutine's frame and outlast the
    // wait for the next frame.
    platform::Task<bool> UnLoadAddressableScene(std::string addressableId, std::string name) override {
        if (failUnloads) {
            // Waiting first makes the error arrive in a later frame rather than during the call
            // itself.
            co_await platform::NextFrame{};
            throw std::runtime_error("the unload broke");
        }
        co_return co_await RecipeBundleManager::UnLoadAddressableScene(std::move(addressableId), std::move(name));
    }

    bool failUnloads = false;
};

// Notes its scene's load and unload in a journal; with listens, it adds two back button listeners.
class SceneProbe : public platform::Component {
public:
    // Keeps a reference to the journal, so the vector has to outlive the scene that holds the
    // probe; OnDestroy still writes to it.
    SceneProbe(std::vector<std::string>& journal, std::string label, bool listens)
        : journal_(journal), label_(std::move(label)), listens_(listens) {}

    // Has to run before Start, which uses the manager unchecked when the probe listens.
    void Construct(IGameSceneManager& manager) { manager_ = &manager; }
    void Awake() override { Note("loaded"); }
    void Start() override {
        if (!listens_) return;
        // The two listeners write different lines, so the journal shows which of them ran and in
        // what order.
        manager_->AddBackButtonListener([this] { Note("back1"); });
        manager_->AddBackButtonListener([this] { Note("back2"); });
    }
    void OnDestroy() override { Note("unloaded"); }

private:
    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

    std::vector<std::string>& journal_;
    std::string label_;
    bool listens_;
    IGameSceneManager* manager_ = nullptr;
};

// The entry scene as a host loads it, with doubles for the views: game scenes "A", "B" and "C",
// the installer scene "Installer" and "Broken", whose recipe throws. The game's first scene is "A".
class SceneFlowTest : public platform::testing::EngineTest {
protected:
    static constexpr const char* kReturnUrl = "host://return";

    SceneFlowTest() {
        bundleManager.Construct(log_.logger);
        engine().ApplicationContainer().Install<LocalizationInstaller>();
        config->gameId = "test";
        config->bundleId = "test-bundle";
        config->returnUrl = kReturnUrl;
        config->gameEntryScene = ScenePicker{"A", ""};

        // These names are the ones the entry recipe below gives to the installer's fields; the two
        // places have to agree.
        GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        engine().Scenes().Register("GamesEntryScene", [](platform::SceneBuilder& builder) {
            auto& framework = builder.AddInstaller<GameFrameworkInstaller>();
            framework.locationProvider = "Location";
            framework.audioManager = "Audio";
            framework.orientationManager = "Orientation";
            builder.CreateObject("GameLoader").AddComponent<GameLoader>();
        });
        for (const char* name : {"A", "B", "C"}) {
            engine().Scenes().Register(name, [this, name](platform::SceneBuilder& builder) {
                builder.CreateObject(name).AddComponent<SceneProbe>(journal, name, true);
            });
        }
        engine().Scenes().Register("Installer", [this](platform::SceneBuilder& builder) {
            builder.CreateObject("Installer").AddComponent<SceneProbe>(journal, "Installer", false);
        });
        engine().Scenes().Register("Broken", [](platform::SceneBuilder&) { throw std::runtime_error("the recipe broke"); });
    }
    // The scenes go while the doubles they point at are still here.
    ~SceneFlowTest() override { engine().GetSceneManager().UnloadEverything(); }

    // The entry scene after its first frame; its loader starts in the next one.
    void LoadEntry() {
        handler = std::make_unique<TestGameHandler>(config, [this](const std::string& url) { closeUrls.push_back(url); });
        // Copied here, so a test that wants another installer scene has to set the fixture's field
        // before LoadEntry or Launch.
        handler->installerScene = installerScene;
        platform::SceneLoadParameters parameters;
        // The bindings refer to the fixture's own members, so a test can read the calls from
        // backButton and loadingScreen directly.
        parameters.extraBindings = [this](platform::Container& container) {
            container.Bind<AbstractGameHandler>().FromInstance(*handler);
            container.Bind<IBackButtonPresenter>().FromInstance(backButton);
            container.Bind<IGameLoadingScreenPresenter>().FromInstance(loadingScreen);
            container.Bind<uiframework::IButtonActionInputPort>().FromInstance(port);
            container.Bind<logger::TbLogger>().FromInstance(log_.logger);
            container.Bind<bundles::IBundleManager>().FromInstance(bundleManager);
            container.Bind<GameLoadingScreenController>().AsSingle();
        };
        auto operation = engine().GetSceneManager().LoadSceneAsync("GamesEntryScene", std::move(parameters));
        Step();
        entry = operation.Result().Get();
        // A cast to a reference throws std::bad_cast if another implementation is bound, instead
        // of yielding null.
        manager = &dynamic_cast<GameSceneManager&>(entry->GetContainer()->Resolve<IGameSceneManager>());
    }

    // The entry scene, then frames until the first scene is open and the loading screen is off.
    void Launch() {
        LoadEntry();
        // A failed ASSERT only returns from Launch, not from the test that called it. Waiting for
        // the current scene alone would not rule out that the change or the loading screen is
        // still going on.
        ASSERT_TRUE(StepUntil([this] { return manager->CurrentScene() == config->GameEntryScene() && Settled(); }));
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        // The condition is tested before each frame, so one that already holds costs none; after
        // maxFrames steps the final test decides the result.
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    template <class T>
    bool Finish(const platform::Task<T>& task) {
        return StepUntil([&] { return task.IsDone(); });
    }
    bool Settled() const { return !manager->IsChangingScenes() && !loadingScreen.active; }
    bool Settle() {
        return StepUntil([this] { return Settled(); });
    }

    // Loads and waits; true when the change finished and yielded true.
    bool Change(const std::string& scene, bool save, bool hide) {
        // The result is read only once the task is done. Settle then waits on, because the end of
        // the task does not by itself prove that the loading screen is off.
        platform::Task<bool> task = manager->LoadGameScene(scene, save, hide);
        return Finish(task) && task.Result() && Settle();
    }
    void PressBack() { port.ExecuteAction(); }

    bool Loaded(const std::string& scene) { return engine().GetSceneManager().GetSceneByName(scene) != nullptr; }
    AudioManager& Audio() { return entry->GetContainer()->Resolve<AudioManager>(); }
    // The journal lines that end with the suffix, e.g. ".back1".
    std::vector<std::string> JournalOf(const std::vector<std::string>& suffixes) const {
        std::vector<std::string> lines;
        for (const std::string& line : journal) {
            for (const std::string& suffix : suffixes) {
                // The size test comes first because the subtraction is unsigned and would wrap for
                // a shorter line. For "A.back1" and ".back1" the comparison starts at 7 - 6 = 1. A
                // line that matches two suffixes is listed twice.
                if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    lines.push_back(line);
                }
            }
        }
        return lines;
    }
    const RecordingDestination& Logs() const { return *log_.destination; }

    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    std::string installerScene = "Installer";
    std::vector<std::string> closeUrls;
    FakeBackButton backButton;
    FakeLoadingScreen loadingScreen;
    FakeButtonPort port;
    FaultyBundleManager bundleManager;
    std::unique_ptr<TestGameHandler> handler;
    // Neither of these two pointers owns its object; both stay null until LoadEntry sets them.
    platform::Scene* entry = nullptr;
    GameSceneManager* manager = nullptr;

private:
    RecordingLogger log_;
};

}  // namespace gamesframework::testing::sceneflow
