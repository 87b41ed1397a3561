/*
 * Gives tests a running engine with the game's services bound, so a real level can be opened and
 * played. LinavoTest binds a recording logger, an audio manager and two test doubles, SceneFlow
 * and BackButton, before it creates the game's manager. The doubles only remember what was asked
 * of them, and tests read their public fields. Objects that must last from level to level are kept
 * through scene loads, while those of a level go with the next one opened.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "games/linavo/LinavoGameManager.h"
#include "games/linavo/LinavoLevelList.h"
#include "games/linavo/LinavoScenes.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/EventListenerTB.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/LocalizationManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::linavo::testing {

class BackButton : public gamesframework::IBackButtonPresenter {
public:
    bool IsVisible() const override { return visible; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void SetSprite(std::shared_ptr<platform::Sprite>) override {}

    bool visible = true;
};

// Notes the scene changes asked for and changes nothing.
class SceneFlow : public gamesframework::IGameSceneManager {
public:
    // Holds the requests in the order they were made: LoadGameScene("A", true, false) appears as
    // "Load A history".
    std::vector<std::string> calls;

    const std::string& CurrentScene() const override { return none_; }
    void AddBackButtonListener(std::function<void()>) override {}
    platform::Task<bool> LoadGameScene(std::string scene, bool history, bool hidden, gamesframework::ProgressCallback) override {
        co_return Note("Load " + scene + (history ? " history" : "") + (hidden ? " hidden" : ""));
    }
    platform::Task<bool> ReloadCurrentScene() override { co_return Note("Reload"); }
    platform::Task<bool> LoadPreviousScene() override { co_return Note("Previous"); }
    void CloseGame() override { Note("Close"); }
    platform::Task<bool> LoadEntryScene(std::string, gamesframework::ProgressCallback) override { co_return Note("Entry"); }
    platform::Task<bool> UnloadEntryScene(std::string) override { co_return Note("Unload entry"); }

private:
    // Returning true makes each awaited request look successful to the game.
    bool Note(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }

    std::string none_;
};

// The shipped levels, read from the content folder.
inline std::shared_ptr<LinavoLevelList> ShippedLevels() {
    // The path comes in as a macro. The shipped list passes through the same ParseLevels checks as
    // any other, so a bad entry throws before the fixture is complete.
    std::ifstream file(LINAVO_LEVELS_FILE);
    std::stringstream text;
    text << file.rdbuf();
    auto list = std::make_shared<LinavoLevelList>();
    list->levels = LinavoLevelList::ParseLevels(platform::ParseJson(text.str()));
    return list;
}

// An engine with the framework services a level needs bound in the application container (silent
// sounds of every id the game plays), the game's recipes registered over `levels`, and its manager.
class LinavoTest : public platform::testing::EngineTest {
protected:
    static constexpr const char* kSoundIds[] = {"Start", "Death", "Score", "Win", "Lose", "EndGame", "confirm", "Locked"};

    // The order counts: the default prefabs are registered before "Audio" is made from them, and
    // the scenes before the manager is instantiated. The default argument reads the level file
    // anew for each test.
    explicit LinavoTest(std::shared_ptr<const LinavoLevelList> levels = ShippedLevels()) : levels_(std::move(levels)) {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization_);  // no tables: texts are their keys
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");
        app.Bind<gamesframework::AudioManager>().FromInstance(*audio);
        app.Bind<gamesframework::IGameSceneManager>().FromInstance(scenes);
        app.Bind<gamesframework::IBackButtonPresenter>().FromInstance(backButton);

        platform::GameObject& object = platform::GameObject::Create("TestSounds");
        platform::KeepThroughSceneLoads(object);
        // Inactive until the sounds and the audio manager are set, so the component wakes
        // complete; switched on earlier, it would wake with an empty table.
        object.SetActive(false);
        auto& table = object.AddComponent<gamesframework::AudioDataCollection>();
        for (const char* id : kSoundIds) table.Sounds.emplace_back(id, platform::AudioClip::Create(id, 1000, 1, 1000));
        table.Construct(*audio);
        object.SetActive(true);
        // A raw pointer into the object kept above; keeping that object through loads is what
        // leaves the pointer valid in later levels.
        audio->_sharedAudioDataCollection = &table;

        RegisterLinavoScenes(engine(), levels_);
        manager = &app.InstantiatePrefabForComponentForLife<LinavoGameManager>("LinavoGameManager");
        // One manager serves a whole test, so scores and unlocked levels carry over from level to
        // level.
        platform::KeepThroughSceneLoads(manager->GetGameObject());
        app.Bind<LinavoGameManager>().FromInstance(*manager);
    }

    // A listener of the event, for the test's life.
    static void Listen(const std::shared_ptr<gamesframework::EventTB>& event, std::function<void()> response) {
        platform::GameObject& object = platform::GameObject::Create("Listener");
        platform::KeepThroughSceneLoads(object);
        object.SetActive(false);
        auto& listener = object.AddComponent<gamesframework::EventListenerTB>();
        listener._event = event;
        listener._response.AddListener(std::move(response));
        object.SetActive(true);
    }

    // Loads a registered scene on its own and runs its first frames.
    void Open(const std::string& scene) {
        engine().GetSceneManager().LoadSceneAsync(scene);
        Step(3);
    }
    // The scene of level `index`, made the current one as its button would.
    void OpenLevel(size_t index) {
        // Set before the load, so the level is already current when its objects wake. An index
        // past the end throws from at().
        manager->SetCurrentLevel({levels_->levels.at(index).sceneName, {}});
        Open(levels_->levels.at(index).sceneName);
    }

    const std::shared_ptr<const LinavoLevelList> levels_;
    platform::testing::RecordingLogger logs;
    gamesframework::AudioManager* audio = nullptr;
    SceneFlow scenes;
    BackButton backButton;
    LinavoGameManager* manager = nullptr;

private:
    // Takes the engine of the base class, which exists by then, and is itself ready before the
    // constructor body binds it.
    gamesframework::LocalizationManager localization_{engine().Localization()};
};

}  // namespace games::linavo::testing
