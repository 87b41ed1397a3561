#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/pipoloop/board/LevelLoader.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "games/pipoloop/board/Tile.h"
#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/LevelData.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/levels/BoardBuilder.h"
#include "games/pipoloop/levels/LevelLayout.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/ILocalizationManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Camera.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::pipoloop::testing {

// Used through NiceMock, so calls without an expectation pass quietly and return gmock's defaults:
// empty lists and strings, and null for an asset.
class QuietLocalization : public gamesframework::ILocalizationManager {
public:
    MOCK_METHOD(std::vector<gamesframework::Locale>, GetAvailableLocales, (), (override));
    MOCK_METHOD(void, SelectLocale, (const std::string&), (override));
    MOCK_METHOD(void, SelectLocale, (int), (override));
    MOCK_METHOD(std::string, GetLocalizedString, (const std::string&, const std::string&), (override));
    MOCK_METHOD(std::shared_ptr<platform::Asset>, GetLocalizedAsset, (const std::string&, const std::string&, const platform::AssetType&),
                (override));
    MOCK_METHOD(void, AddLocalizedStringToTableForSelectedLocale, (const std::vector<gamesframework::LocalizedString>&, const std::string&),
                (override));
};

// Keeps just the visible state, so a test can read `shown` after the game calls Show or Hide. It
// starts as visible, and sprites are ignored.
class BackButtonSpy : public gamesframework::IBackButtonPresenter {
public:
    bool IsVisible() const override { return shown; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetSprite(std::shared_ptr<platform::Sprite>) override {}

    bool shown = true;
};

// The scene changes asked for, as "Load <scene> [history] [hidden]", "Reload" and "Previous".
class SceneRequests : public gamesframework::IGameSceneManager {
public:
    // Both flags become words in the recorded text: LoadGameScene("A2", true, false) gives "Load
    // A2 history". The progress callback is not called.
    platform::Task<bool> LoadGameScene(std::string sceneName, bool history, bool hideBackButton,
                                       gamesframework::ProgressCallback) override {
        return Note("Load " + sceneName + (history ? " history" : "") + (hideBackButton ? " hidden" : ""));
    }
    platform::Task<bool> ReloadCurrentScene() override { return Note("Reload"); }
    platform::Task<bool> LoadPreviousScene() override { return Note("Previous"); }
    // Returns nothing to wait for, so it writes to the list directly and not through Note.
    void CloseGame() override { calls.emplace_back("Close"); }
    platform::Task<bool> LoadEntryScene(std::string sceneName, gamesframework::ProgressCallback) override {
        return Note("Entry " + sceneName);
    }
    platform::Task<bool> UnloadEntryScene(std::string sceneName) override { return Note("Leave " + sceneName); }
    // Recording a request does not change this name: a load is noted but no scene becomes the
    // current one.
    const std::string& CurrentScene() const override { return current_; }
    // Listeners are dropped, so a back press cannot be played through this class.
    void AddBackButtonListener(std::function<void()>) override {}

    std::vector<std::string> calls;

private:
    // A coroutine, so the text is taken by value: a reference to the caller's temporary could be
    // gone while the coroutine still needs it. Each noted request reports success.
    platform::Task<bool> Note(std::string call) {
        calls.push_back(std::move(call));
        co_return true;
    }

    std::string current_;
};

// Two packs of three levels ("A1".."A3" named "Alpha", "B1".."B3" named "Beta"), the third pack empty.
inline PackInfo TestPack(const std::string& name, const std::string& levelPrefix, int levels) {
    PackInfo pack;
    pack.name = name;
    // Names count from 1 while the manager's levels count from 0, so level 0 is "A1". With
    // `levels` at 0 the loop adds nothing and the pack stays empty.
    for (int level = 1; level <= levels; ++level) pack.levels.push_back({levelPrefix + std::to_string(level), ""});
    // Gives scene names such as "BetaIntro" and "BetaEnd", which the tests expect in the recorded
    // requests.
    pack.introCutscene = {name + "Intro", ""};
    pack.endCutscene = {name + "End", ""};
    return pack;
}
// Makes a new object on each call, so a test may change its packs without touching another's. The
// packs are numbered 0, 1 and 2 in this order, as seen in keys like PIPOLOOP_Beta_pack_1.
inline std::shared_ptr<LevelData> SmallLevelData() {
    auto data = std::make_shared<LevelData>();
    data->bodoPack = TestPack("Alpha", "A", 3);
    data->niluPack = TestPack("Beta", "B", 3);
    data->taviPack = TestPack("Gamma", "G", 0);
    return data;
}

// An engine with the framework's audio manager over silent test sounds, a started game manager on
// SmallLevelData with its dialog, a back button spy and a recorder of scene requests.
class PipoloopTest : public platform::testing::EngineTest {
protected:
    // The order matters. The logger and localization are bound and the default prefabs registered
    // before the audio manager is made from its prefab; the sound table and the game manager then
    // need that audio manager.
    PipoloopTest() {
        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization_);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");
        platform::GameObject& table = platform::GameObject::Create("TestSounds");
        // Inactive while it is filled, so that the table wakes with its sounds and its audio
        // manager already set.
        table.SetActive(false);
        sounds = &table.AddComponent<gamesframework::AudioDataCollection>();
        // The ids the tests ask about; a sound that a new test expects to hear has to be added
        // here.
        for (const char* id : {"RotatePipe", "Goal", "PathCompleted", "Buttons", "Bgm01", "1", "2", "3"}) {
            sounds->Sounds.emplace_back(id, platform::AudioClip::Create(id, 100000, 1, 1000));
        }
        sounds->Construct(*audio);
        table.SetActive(true);

        platform::GameObject& managerObject = platform::GameObject::Create("PipoloopManager");
        manager = &managerObject.AddComponent<PipoloopManager>();
        manager->levelData = SmallLevelData();
        // The manager and the dialog each take the other in Construct, so both components must
        // exist before either call.
        platform::GameObject& dialogObject = platform::GameObject::Create("Dialog");
        dialog = &dialogObject.AddComponent<LevelCompleteDialog>();
        popup = &platform::GameObject::Create("Popup");
        // Hidden from the start, so a test that finds it active knows the dialog was shown.
        popup->SetActive(false);
        dialog->popup = popup;
        manager->Construct(scenes, *audio, *dialog);
        dialog->Construct(*audio, *manager);
        Step();  // the manager starts
    }

    bool Playing(const std::string& id) const { return audio->SoundPlaying(id); }
    // Lets a test listen afresh: what plays after this call was started after it.
    void Silence() { audio->StopAllSounds(false); }

    platform::testing::RecordingLogger logs;
    gamesframework::AudioManager* audio = nullptr;
    gamesframework::AudioDataCollection* sounds = nullptr;
    SceneRequests scenes;
    BackButtonSpy backButton;
    PipoloopManager* manager = nullptr;
    LevelCompleteDialog* dialog = nullptr;
    platform::GameObject* popup = nullptr;

private:
    ::testing::NiceMock<QuietLocalization> localization_;
};

// A level on the screen: a camera 10 units high over the origin, the board built from a layout with
// tiles of one unit, and its rules injected with the fixture's services.
class BoardTest : public PipoloopTest {
protected:
    // Call Unload before loading a second level. The returned logic is also kept in `logic`, which
    // the helpers below use.
    PipoloopGameLogic& Load(const LevelLayout& level) {
        platform::GameObject& cameraObject = platform::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        camera->orthographic = true;
        // An orthographic size is half the visible height, so 5 gives the 10 units.
        camera->orthographicSize = 5.0f;
        platform::GameObject& tiles = platform::GameObject::Create("Tiles");
        // The tiles are built before the rules and the loader, because the loader sets the level
        // up from them in the step at the end.
        BuildTiles(tiles, level, 1.0f);
        platform::GameObject& rules = platform::GameObject::Create("Rules");
        logic = &rules.AddComponent<PipoloopGameLogic>();
        logic->gameplayCamera = camera;
        logic->Construct(*audio, backButton, *manager, *dialog);
        // Each tile is handed the logic here, as no container injects it.
        for (Tile* tile : tiles.GetComponentsInChildren<Tile>()) tile->Construct(*logic);
        rules.AddComponent<LevelLoader>().Construct(*logic);
        Step();  // the loader sets the level up
        return *logic;
    }
    // Takes the level off the screen, for the next Load.
    void Unload() {
        // Names that are not found are skipped, so this may be called with no level loaded.
        // `logic` and `camera` are not reset and must not be used until the next Load.
        for (const char* name : {"Tiles", "Rules", "Camera"}) {
            if (platform::GameObject* object = platform::GameObject::Find(name)) platform::Object::DestroyImmediate(object);
        }
    }
    // The tile object on that cell.
    platform::GameObject& TileAt(int column, int row) const {
        // Looked up in the logic's graph, so a level must be loaded and the cell must hold a tile.
        const Node* node = logic->Graph().At({column, row});
        EXPECT_NE(node, nullptr) << column << "," << row;
        return node->GetGameObject();
    }
    Node& NodeAt(int column, int row) const { return *TileAt(column, row).GetComponent<Node>(); }
    // The screen point over the centre of the cell.
    glm::vec2 ScreenOf(int column, int row) const {
        // Starts from the tile's real position, so tests need not know where the builder places
        // the board.
        const glm::vec3 screen = camera->WorldToScreenPoint(TileAt(column, row).GetTransform().Position());
        return {screen.x, screen.y};
    }
    // One touch event per frame: it is injected first and the step then lets the game read it. A
    // drag is a series of calls with the same finger.
    void Touch(int finger, platform::TouchPhase phase, glm::vec2 at) {
        engine().GetInput().InjectTouch(finger, phase, at);
        Step();
    }
    // A press and a release on the same point, which takes two frames.
    void Tap(int column, int row) {
        Touch(0, platform::TouchPhase::Began, ScreenOf(column, row));
        Touch(0, platform::TouchPhase::Ended, ScreenOf(column, row));
    }

    // Both are null until Load.
    platform::Camera* camera = nullptr;
    PipoloopGameLogic* logic = nullptr;
};

// A tile of a layout from its cell and openings (already turned), of shape "any".
inline TileLayout At(int column, int row, std::vector<int32_t> openings, bool fixed = false) {
    TileLayout tile;
    tile.type = "any";
    // Together with the openings this is enough for a board; the tile is neither start nor goal
    // until Start or Goal marks it.
    tile.cell = {column, row};
    tile.openings = std::move(openings);
    tile.isFixed = fixed;
    return tile;
}
// Takes the tile by value and returns it marked, so calls can be nested, as in Start(At(0, 0,
// {1})).
inline TileLayout Start(TileLayout tile) {
    tile.isStartNode = true;
    return tile;
}
// Works like Start, for a tile that the pipes have to reach.
inline TileLayout Goal(TileLayout tile) {
    tile.isGoalNode = true;
    return tile;
}

}  // namespace games::pipoloop::testing
