/*
 * Follows a host message from the C API to an open game and back, using the real library on
 * invented content. The fixture packs a small content set into a temporary folder, creates the
 * library on it and only then registers its scenes with the current engine. Tests put messages in
 * with Send, let time pass with Step, and judge by host texts, loaded scenes, the journal of back
 * listeners and the captured log. The start-up tests at the end do without the fixture and create
 * the library on faulty content and on the shipped content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/GameLoadingScreen.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Touch.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/EngineLog.h"
#include "tools/content-packer/ContentPacker.h"

namespace {

using platform::Engine;
using platform::GameObject;
using ::testing::ElementsAre;

// One frame at 60 per second, so Step(30) is half a second of engine time and Step(60) a whole
// one.
constexpr float kDt = 1.0f / 60.0f;

// The journal is shared by every test in the process, which is why the fixture clears it before
// creating the library.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// A game scene component: registers a back listener and can ask for the next scene.
class TestScreen : public platform::Component {
public:
    // Must run before Start, which uses the pointer unchecked. The screen does not own the
    // manager.
    void Construct(gamesframework::IGameSceneManager& sceneManager) { sceneManager_ = &sceneManager; }
    void Start() override {
        const std::string scene = GetGameObject().Name();
        // The name is captured by value, so the listener does not depend on this component when it
        // is called.
        sceneManager_->AddBackButtonListener([scene] { Journal().push_back("back listener of " + scene); });
    }
    gamesframework::IGameSceneManager& SceneManager() { return *sceneManager_; }

private:
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
};

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // packer or the library reads it. An existing file is replaced, which the start-up test uses
    // to swap one faulty document for the next.
    std::ofstream(file) << text;
}

// The localization document's bundle in the content sources, and a document of English alone.
constexpr const char* kLocalizationBundle = R"({"id": "Localization", "entries": [{"address": "Localization", "type": "data",
    "dataType": "LocalizationDocument", "file": "Localization.json"}]})";
constexpr const char* kEnglishOnly = R"({"locales": [{"code": "en", "name": "English"}], "fallbackLocale": "en",
    "defaultStringTable": "Strings", "defaultAssetTable": "Assets", "stringTables": {"Strings": {}}, "assetTables": {"Assets": {}}})";

class GameLaunchTest : public ::testing::Test {
protected:
    GameLaunchTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side in separate folders.
        // The folder is still emptied first, as a process id can come round again.
        folder_ = std::filesystem::temp_directory_path() / ("minigames-launch-" + std::string(info->name()) + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        // Only memory and pet get a config. A later test relies on piano being a known game
        // without one.
        WriteFile(folder_ / "content/GameConfigs.json", R"({"gameConfigs": [
            {"gameId": "memory", "bundleId": "MemoryScenes", "language": "en", "returnUrl": "app://back",
             "gameEntryScene": {"sceneName": "TestPackScreen"}},
            {"gameId": "pet", "bundleId": "PetScenes", "gameEntryScene": {"sceneName": "PetRoom"}}]})");
        WriteFile(folder_ / "content/Localization.json", kEnglishOnly);
        WriteFile(folder_ / "content/ContentSources.json",
                  std::string(R"({"catalog": "AddressablesMainContentCatalog", "bundles": [)") + kLocalizationBundle + R"(,
            {"id": "MemoryScenes", "entries": [
                {"address": "MemoryInstallerScene", "type": "scene", "labels": ["MemoryScenes"]},
                {"address": "TestPackScreen", "type": "scene", "labels": ["MemoryScenes"]},
                {"address": "TestTableScreen", "type": "scene", "labels": ["MemoryScenes"]}]},
            {"id": "PetScenes", "entries": [{"address": "PetRoom", "type": "scene", "labels": ["PetScenes"]}]}]})");
        // Packing has to come before minigames_create, which refuses to start without a usable
        // catalog.
        tools::ContentPacker::Pack(folder_ / "content", folder_ / "streaming");
        Journal().clear();
        library_ = minigames_create((folder_ / "persistent").c_str(), (folder_ / "streaming").c_str());
        // The callback gets a raw pointer to hostTexts_, so the vector must stay in place as long
        // as the library can send texts.
        minigames_set_host_callback(library_, &CollectHostText, &hostTexts_);
        for (const char* scene : {"TestPackScreen", "TestTableScreen", "PetRoom"}) {
            // The captured pointer refers to a string literal, so it stays valid when the scene is
            // built long after this loop has ended.
            Engine::Current().Scenes().Register(
                scene, [scene](platform::SceneBuilder& builder) { builder.CreateObject(scene).AddComponent<TestScreen>(); });
        }
    }
    ~GameLaunchTest() override {
        // The library goes in the destructor body, before the members are destroyed, so hostTexts_
        // is still there for any text sent on the way out.
        minigames_destroy(library_);
        std::filesystem::remove_all(folder_);
    }

    static void CollectHostText(const char* text, void* texts) { static_cast<std::vector<std::string>*>(texts)->push_back(text); }

    void Send(const std::string& json) { minigames_send_message(library_, "GameInitializer", "SetGameMetadata", json.c_str()); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) minigames_step(library_, kDt);
    }
    bool Loaded(const char* scene) const { return Engine::Current().GetSceneManager().GetSceneByName(scene) != nullptr; }
    void PressBack() {
        // A failed ASSERT leaves only this helper; the calling test carries on to its own checks.
        GameObject* button = GameObject::Find("BackButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<platform::Button>()->Press();
    }
    float LoadingScreenOpacity() const {
        auto* screen = GameObject::Find("GameLoadingScreen");
        // The value -1 stands for no screen found and cannot be mistaken for a faded-out one,
        // whose alpha is 0.
        return screen ? screen->GetComponent<gamesframework::GameLoadingScreen>()->fadeMask->color.a : -1.0f;
    }

    // As a member it exists before the constructor's body runs, so lines logged during
    // minigames_create are captured too.
    platform::LogCapture log_;
    std::filesystem::path folder_;
    MiniGamesLibrary* library_ = nullptr;
    std::vector<std::string> hostTexts_;
};

TEST_F(GameLaunchTest, AMessageOpensTheGameAndTheBackButtonWalksBackAndCloses) {
    ASSERT_NE(library_, nullptr);
    Send(R"({"game_id": "memory", "app_language": "en"})");
    Step(1);
    // ElementsAre also fixes the order and the number of texts: the locale is set before the
    // loading is announced.
    EXPECT_THAT(hostTexts_, ElementsAre("Setting SelectedLocale to en", "Loading memory game..."));
    EXPECT_EQ(Engine::Current().Localization().SelectedLocale()->code, "en");

    Step(3);
    EXPECT_TRUE(Loaded("GamesEntryScene"));
    EXPECT_TRUE(Loaded("MemoryInstallerScene"));
    EXPECT_TRUE(Loaded("TestPackScreen"));
    // Four frames, about 0.07 s, have passed since the message, and the screen must not have begun
    // to fade.
    EXPECT_FLOAT_EQ(LoadingScreenOpacity(), 1.0f) << "the first scene opens behind the opaque screen";
    Step(30);  // the fade-out takes 0.25 s
    EXPECT_EQ(GameObject::Find("GameLoadingScreen"), nullptr) << "the screen is switched off after its fade-out";

    auto* packs = GameObject::Find("TestPackScreen")->GetComponent<TestScreen>();
    // The pack screen has to stay in the history although its scene is unloaded, because the back
    // button returns to it below.
    packs->SceneManager().LoadGameScene("TestTableScreen", true, false);
    // The packs pointer must not be used after this step, since its scene is gone.
    Step(60);
    EXPECT_FALSE(Loaded("TestPackScreen"));
    EXPECT_TRUE(Loaded("TestTableScreen"));

    PressBack();
    Step(60);
    EXPECT_TRUE(Loaded("TestPackScreen"));
    EXPECT_FALSE(Loaded("TestTableScreen"));
    // Only the table screen's listener ran. The pack screen had registered one earlier, and it
    // must not answer for a scene that is no longer open.
    EXPECT_THAT(Journal(), ElementsAre("back listener of TestTableScreen"));

    // Cleared so that the exact match below sees only the texts of the closing.
    hostTexts_.clear();
    PressBack();
    Step(5);
    // The pack screen has been opened twice by now but adds a single entry, so no listener is left
    // over from its first visit.
    EXPECT_THAT(Journal(), ElementsAre("back listener of TestTableScreen", "back listener of TestPackScreen"));
    // With no earlier scene to return to, back closes the game: the unloading is announced first,
    // then the host is told to close.
    EXPECT_THAT(hostTexts_, ElementsAre("Unloading memory game...", "CLOSE_UNITY"));
    EXPECT_FALSE(Loaded("MemoryInstallerScene"));
    EXPECT_FALSE(Loaded("TestPackScreen")) << "the game's scene hangs below the installer scene and goes with it";
}

TEST_F(GameLaunchTest, ATapOnTheBackButtonsCornerGoesBack) {
    Send(R"({"game_id": "memory", "app_language": "en"})");
    Step(40);
    auto* packs = GameObject::Find("TestPackScreen")->GetComponent<TestScreen>();
    packs->SceneManager().LoadGameScene("TestTableScreen", true, false);
    Step(60);
    ASSERT_TRUE(Loaded("TestTableScreen"));

    // The button sits 40 reference units in from the top-left corner, 150 across, on a canvas that
    // scales a 1080-high reference to the 720-pixel screen.
    const float screenHeight = static_cast<float>(Engine::Current().Device().screenHeight);
    const float scale = screenHeight / 1080.0f;
    // The target is the button's centre, 40 + 75 = 115 units from both edges. At 720 pixels the
    // scale is 2/3, giving x of about 76.7 and y of about 643.3, as y counts up from the bottom.
    const float x = (40.0f + 75.0f) * scale;
    const float y = screenHeight - (40.0f + 75.0f) * scale;
    minigames_touch(library_, 0, static_cast<int>(platform::TouchPhase::Began), x, y);
    // A frame passes between touch and release, so that the engine sees the press before it ends.
    Step(1);
    minigames_touch(library_, 0, static_cast<int>(platform::TouchPhase::Ended), x, y);
    Step(60);
    EXPECT_TRUE(Loaded("TestPackScreen"));
    EXPECT_FALSE(Loaded("TestTableScreen"));
}

TEST_F(GameLaunchTest, OfTwoMessagesBeforeTheEntryStartsOnlyTheLatestLaunches) {
    Send(R"({"game_id": "memory", "app_language": "en"})");
    // No frame runs between the two messages, so the first is replaced before it takes effect: the
    // host hears of neither its locale nor its game.
    Send(R"({"game_id": "pet", "app_language": "de"})");
    Step(40);
    EXPECT_THAT(hostTexts_, ElementsAre("Setting SelectedLocale to de", "Loading pet game..."));
    EXPECT_TRUE(Loaded("PetRoom"));
}

TEST_F(GameLaunchTest, TheSameMessageTwiceLaunchesTwice) {
    const std::string message = R"({"game_id": "pet", "app_language": "pt-BR"})";
    Send(message);
    Step(40);
    // An equal message must not be dropped as unchanged, or a host could not open the same game
    // again.
    Send(message);
    Step(40);
    EXPECT_THAT(hostTexts_, ElementsAre("Setting SelectedLocale to pt-BR", "Loading pet game...", "Setting SelectedLocale to pt-BR",
                                        "Loading pet game..."));
    EXPECT_TRUE(Loaded("PetRoom"));
    // The fixture's document lists English alone, so "pt-BR" is announced to the host but selects
    // nothing.
    EXPECT_EQ(Engine::Current().Localization().SelectedLocale(), nullptr) << "no locale has that exact code";
}

TEST_F(GameLaunchTest, ANewMessageDuringASceneChangeReplacesTheGameSafely) {
    // The longest gap, 13 frames or about 0.22 s, is shorter than the 0.25 s fade-out, so each
    // launch is cut off by the next message at a different stage.
    for (int frames : {1, 2, 3, 5, 8, 13}) {
        Send(R"({"game_id": "memory"})");
        Step(frames);  // the next message lands while the previous launch is mid-change or mid-fade
    }
    Send(R"({"game_id": "pet"})");
    Step(60);
    EXPECT_TRUE(Loaded("PetRoom"));
    // Neither the memory game's own scene nor its installer may be left over from the six
    // interrupted launches.
    EXPECT_FALSE(Loaded("TestPackScreen"));
    EXPECT_FALSE(Loaded("MemoryInstallerScene"));
}

TEST_F(GameLaunchTest, MessagesThatDoNotFitChangeNothing) {
    Send(R"({"game_id": "memory"})");
    Step(40);
    // The texts of the good launch are dropped, so any text found later comes from a bad message.
    hostTexts_.clear();
    const char* bad[] = {"not json", R"({"game_id": "chess"})", R"({"game_id": true})", "[1, 2]", "null", R"({"app_language": 5})"};
    // Each call has to return normally: a parse error ends inside the library and shows up in the
    // log instead of reaching the host as an exception.
    for (const char* text : bad) Send(text);
    Step(5);
    EXPECT_TRUE(hostTexts_.empty());
    EXPECT_TRUE(Loaded("TestPackScreen")) << "the open game stays";
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "names no game"));
}

TEST_F(GameLaunchTest, AGameWithoutConfigOrAnUndefinedIdStopsBeforeTheEntrySceneLoads) {
    Send(R"({"game_id": "memory"})");
    Step(40);
    hostTexts_.clear();
    // The entry has started by now, so both messages are handled although no frame lies between
    // them. Piano is a known id without a config, and 9 is one past piano's 8; both fail only
    // after the locale was applied, hence two locale texts and no loading text.
    Send(R"({"game_id": "piano", "app_language": "en"})");
    Send(R"({"game_id": 9, "app_language": "en"})");
    Step(40);
    EXPECT_THAT(hostTexts_, ElementsAre("Setting SelectedLocale to en", "Setting SelectedLocale to en"));
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "No GameConfig for game id 'piano'"));
    EXPECT_TRUE(log_.Contains(platform::LogLevel::Error, "GameId: Game id 9 is invalid"));
    EXPECT_TRUE(Loaded("TestPackScreen"));
}

TEST(LibraryStartupTest, MissingOrMalformedContentIsAClearErrorAtStartUp) {
    const auto folder = std::filesystem::temp_directory_path() / ("minigames-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // One capture serves all the stages below, so each stage looks for a text that no earlier one
    // logs.
    platform::LogCapture log;
    // Creation reports failure as a null library with the reason in the log. Each stage below
    // repairs the previous fault and so uncovers the next check: configs, then catalog, then
    // localization.
    EXPECT_EQ(minigames_create((folder / "p").c_str(), (folder / "s").c_str()), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "GameConfigs.json' is missing"));

    WriteFile(folder / "s/GameConfigs.json", R"({"gameConfigs": [{"bundleId": "x"}]})");
    EXPECT_EQ(minigames_create((folder / "p").c_str(), (folder / "s").c_str()), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "missing key 'gameId'"));

    // An empty list of games is valid, so start-up gets past the configs and stops at the catalog,
    // which nobody has packed yet.
    WriteFile(folder / "s/GameConfigs.json", R"({"gameConfigs": []})");
    EXPECT_EQ(minigames_create((folder / "p").c_str(), (folder / "s").c_str()), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The content catalog cannot be used"));

    WriteFile(folder / "c/GameConfigs.json", R"({"gameConfigs": []})");
    WriteFile(folder / "c/ContentSources.json", R"({"catalog": "AddressablesMainContentCatalog", "bundles": []})");
    // The packer now supplies a readable catalog. It lists no bundles, so looking up the
    // localization document is the next thing to fail.
    tools::ContentPacker::Pack(folder / "c", folder / "s");
    EXPECT_EQ(minigames_create((folder / "p").c_str(), (folder / "s").c_str()), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "The localization document 'Localization' cannot be used: No content is found for the key 'Localization'"));

    WriteFile(folder / "c/ContentSources.json",
              std::string(R"({"catalog": "AddressablesMainContentCatalog", "bundles": [)") + kLocalizationBundle + "]}");
    // The document is well-formed JSON and passes the packer; only loading it finds that the
    // fallback "fr" is not among its locales.
    WriteFile(folder / "c/Localization.json", R"({"locales": [{"code": "en", "name": "English"}], "fallbackLocale": "fr",
        "defaultStringTable": "Strings", "defaultAssetTable": "Assets", "stringTables": {"Strings": {}}, "assetTables": {"Assets": {}}})");
    tools::ContentPacker::Pack(folder / "c", folder / "s");
    EXPECT_EQ(minigames_create((folder / "p").c_str(), (folder / "s").c_str()), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "The localization document 'Localization' cannot be used: The data asset "
                             "'Localization' (LocalizationDocument) cannot be read"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the fallback locale 'fr' is not listed"));
    std::filesystem::remove_all(folder);
}

TEST(LibraryStartupTest, TheShippedLocalizationHasTheHostsLocalesAndTheDefaultTables) {
    const auto folder = std::filesystem::temp_directory_path() / ("minigames-shipped-" + std::to_string(::getpid()));
    // The temporary folder serves only as the persistent one; the content comes from the shipped
    // streaming folder.
    MiniGamesLibrary* library = minigames_create(folder.c_str(), MINIGAMES_STREAMING_DIR);
    ASSERT_NE(library, nullptr);
    platform::LocalizationTables& tables = Engine::Current().Localization();
    EXPECT_TRUE(tables.AvailableLocales().empty()) << "the tables take the document when first initialized";
    tables.Initialize();
    std::vector<std::string> codes;
    for (const platform::LocaleIdentifier& locale : tables.AvailableLocales()) codes.push_back(locale.code);
    // The order counts as well, since ElementsAre compares position by position.
    EXPECT_THAT(codes, ElementsAre("en", "pt-BR", "es", "fr", "de", "zh", "ja", "af"));
    EXPECT_EQ(tables.FallbackLocale(), "en");
    // The two lookups treat a missing entry differently: a string comes back empty, while an asset
    // throws.
    EXPECT_EQ(tables.GetString("", "no such entry"), "");
    EXPECT_THROW(tables.LoadAsset("", "no such entry", platform::AssetType::Of<platform::Asset>()), std::exception);
    minigames_destroy(library);
    std::filesystem::remove_all(folder);
}

}  // namespace
