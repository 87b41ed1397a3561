#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "buttons/ButtonTest.h"
#include "gamesframework/levels/ILevelButtonPainter.h"
#include "gamesframework/levels/ILevelCheckUnlock.h"
#include "gamesframework/levels/LevelInfoList.h"
#include "gamesframework/levels/LevelSelectSetup.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"

namespace gamesframework::testing::levels {

// The game's side of a grid, shared through the container: which levels are reached (by internal
// name) and one journal of everything the game's components and the scene manager were asked.
struct LevelProgress {
    std::set<std::string> unlocked;
    std::vector<std::string> journal;
    std::vector<platform::Container*> contexts;  // every scene context handed to the game
};

// A level button's painter and check, as a game writes them: its setup adds its own step to the
// button's press action ("Press <name>"), the grid's load comes after it.
class LevelProbe : public platform::Component, public ILevelButtonPainter, public ILevelCheckUnlock {
public:
    void Construct(LevelProgress& progress) { progress_ = &progress; }

    void SetupButton(const LevelInfo& levelInfo, platform::Container& sceneContext) override {
        Note("Setup " + levelInfo.displayName, sceneContext);
        LockableButton* button = GetComponent<LockableButton>();
        std::function<void()> previous = button->OnUnlockPressAction();
        button->SetOnUnlockPressAction([previous, progress = progress_, name = levelInfo.displayName] {
            if (previous) previous();
            progress->journal.push_back("Press " + name);
        });
    }
    void DrawButton(bool isUnlocked) override {
        progress_->journal.push_back("Draw " + GetGameObject().Name() + (isUnlocked ? " unlocked" : " locked"));
    }
    bool IsLevelUnlocked(const LevelInfo& levelInfo, platform::Container& sceneContext) override {
        Note("Check " + levelInfo.displayName, sceneContext);
        return progress_->unlocked.contains(levelInfo.internalLevelName);
    }

private:
    void Note(std::string what, platform::Container& sceneContext) {
        progress_->journal.push_back(std::move(what));
        progress_->contexts.push_back(&sceneContext);
    }

    LevelProgress* progress_ = nullptr;
};

// Records every LoadGameScene into the game's journal; the others are not used by the grid.
class FakeSceneManager : public IGameSceneManager {
public:
    explicit FakeSceneManager(LevelProgress& progress) : progress_(progress) {}

    const std::string& CurrentScene() const override { return current_; }
    void AddBackButtonListener(std::function<void()>) override {}
    platform::Task<bool> LoadGameScene(std::string sceneName, bool shouldSaveHistory, bool hideBackButton,
                                       ProgressCallback progress) override {
        progress_.journal.push_back("Load " + sceneName + (shouldSaveHistory ? " history" : " no-history") +
                                    (hideBackButton ? " hide-back" : " show-back") + (progress ? " progress" : ""));
        return Done(true);
    }
    platform::Task<bool> ReloadCurrentScene() override { return Done(false); }
    platform::Task<bool> LoadPreviousScene() override { return Done(false); }
    void CloseGame() override {}
    platform::Task<bool> LoadEntryScene(std::string, ProgressCallback) override { return Done(false); }
    platform::Task<bool> UnloadEntryScene(std::string) override { return Done(false); }

private:
    static platform::Task<bool> Done(bool result) { co_return result; }

    LevelProgress& progress_;
    std::string current_;
};

// A level-select scene: a root "Panel" for the buttons and a root "Grid" whose LevelSelectSetup
// shows `levels` with the template `prefab` ("LevelButton": a LockableButton with a LevelProbe;
// "PlainButton": a LockableButton alone). Levels are named "A", "B", ... with internal names
// "a", "b", ... and scenes "a-scene", "b-scene", ...
class LevelsTest : public buttons::ButtonTest {
protected:
    LevelsTest() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<LevelProgress>().FromInstance(progress);
        app.Bind<IGameSceneManager>().FromInstance(scenes_);
        RegisterButton<LockableButton>("PlainButton");
        RegisterButton<LockableButton>("LevelButton", [](LockableButton& button) { button.GetGameObject().AddComponent<LevelProbe>(); });
        engine().Scenes().Register("LevelSelect", [this](platform::SceneBuilder& builder) {
            platform::GameObject& panel = builder.CreateObject("Panel");
            platform::GameObject& grid = builder.CreateObject("Grid");
            auto& setup = grid.AddComponent<LevelSelectSetup>();
            setup.buttonPanel = &panel;
            setup.levelButtonPrefab = prefab;
            setup.levelsList = levels;
            setup.sceneContext = sceneContext;
        });
    }

    static std::shared_ptr<LevelInfoList> Levels(int count) {
        auto list = std::make_shared<LevelInfoList>("Levels");
        for (int i = 0; i < count; ++i) {
            const std::string letter(1, static_cast<char>('a' + i));
            list->levels.push_back(LevelInfo{std::string(1, static_cast<char>('A' + i)), letter, ScenePicker{letter + "-scene", ""}});
        }
        return list;
    }

    // Loads the level select and steps until its buttons have started.
    platform::Scene& Load() {
        auto operation = engine().GetSceneManager().LoadSceneAsync("LevelSelect");
        Step(2);
        return *operation.Result();
    }
    LevelSelectSetup& Grid() { return *platform::GameObject::Find("Grid")->GetComponent<LevelSelectSetup>(); }
    platform::Transform& Panel() { return platform::GameObject::Find("Panel")->GetTransform(); }
    std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        for (size_t i = 0; i < Panel().ChildCount(); ++i) names.push_back(Panel().GetChild(i).GetGameObject().Name());
        return names;
    }
    LockableButton& Button(size_t index) { return *Panel().GetChild(index).GetGameObject().GetComponent<LockableButton>(); }
    // Taps the button and steps past its press animation.
    void Tap(size_t index) {
        Click(Button(index));
        Step(kEffectFrame + 2);
    }
    // Hides and shows the grid's object.
    void Reenable() {
        platform::GameObject& object = Grid().GetGameObject();
        object.SetActive(false);
        object.SetActive(true);
    }
    // The journal since the last call.
    std::vector<std::string> TakeJournal() { return std::exchange(progress.journal, {}); }

    LevelProgress progress;
    std::shared_ptr<const LevelInfoList> levels = Levels(3);
    std::string prefab = "LevelButton";
    platform::Container* sceneContext = nullptr;

private:
    FakeSceneManager scenes_{progress};
};

}  // namespace gamesframework::testing::levels
