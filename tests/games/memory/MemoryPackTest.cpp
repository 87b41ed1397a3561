/*
 * Tests the memory game's picture packs and its pack screen against content that is really packed
 * and loaded, not stubbed. The base fixture writes small pictures whose sizes identify them, runs
 * the content packer over them, loads the resulting catalog and installs the bundle layer in the
 * application container. The derived fixture adds the handler and configuration of a host and
 * enters the game through its entry scene. Work that takes time is driven by stepping frames up to
 * a limit. The selected pack is a static shared with the game, so the fixture resets it around
 * each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/WavBytes.h"
#include "bundles/BundleConfigProviderManager.h"
#include "bundles/BundleInstaller.h"
#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryHandler.h"
#include "games/memory/MemoryPack.h"
#include "games/memory/MemoryPackCell.h"
#include "games/memory/MemoryPackLocalRepository.h"
#include "games/memory/MemoryPackScenes.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/sceneflow/GameSceneManager.h"
#include "gamesframework/sceneflow/GamesEntryScene.h"
#include "gamesframework/shell/LocalizationInstaller.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/reactive/Subscription.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/util/AtomicFile.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"
#include "tools/content-packer/ContentPacker.h"

namespace games::memory {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// The index into this array picks a pack's pictures in PackContent, its thumbnail width and its
// expected place on the screen, so the order has to stay that of the installer's list.
constexpr const char* kPacks[] = {"memory_animals", "memory_food", "memory_vehicles"};

// A picture whose size tells it apart: width x height pixels.
std::string Png(int width, int height) { return platform::Texture2D("picture", width, height).EncodeToPNG(); }

// Card k of a pack is (k + 1) x 2 pixels; pack p's thumbnail is (p + 2) x 1.
int CardWidth(int card) { return card + 1; }
// The heights tell the two kinds apart where the widths coincide: card 1 is 2 x 2 pixels, the
// first pack's thumbnail 2 x 1. Across the three packs the thumbnails are 2, 3 and 4 pixels wide.
int ThumbWidth(int pack) { return pack + 2; }

// The memory game's content packed into the engine's streaming folder, and the bundle layer over it
// in the application container: the three packs of the installer, where the food pack lacks its
// fifth picture and the vehicles pack has only its thumbnail.
class MemoryPackTest : public platform::testing::EngineTest {
protected:
    // The steps depend on their order. The static pack may still hold a value from elsewhere in
    // the process, and PackContent has to write the streaming folder before the catalog and the
    // bundle configuration are read from it.
    MemoryPackTest() {
        MemoryGameController::selectedPack = nullptr;
        PackContent();
        engine().Content().LoadCatalog(Options().streamingAssetsPath / tools::ContentPacker::kCatalogFile);

        platform::Container& app = engine().ApplicationContainer();
        app.Bind<logger::TbLogger>().FromInstance(log_.logger);
        app.Bind<platform::ContentSystem>().FromInstance(engine().Content());
        app.Install<gamesframework::LocalizationInstaller>();
        bundles::BundleInstaller bundleInstaller;
        bundleInstaller.providersRegistered = {bundles::BundleProviderType::AddressableAssets};
        // The result is dereferenced straight away, which relies on the packer having written this
        // file a few lines earlier.
        const std::string configs = *platform::ReadWholeFile(Options().streamingAssetsPath / tools::ContentPacker::kBundleConfigsFile);
        bundleInstaller.bundleConfigProviderManager = std::make_shared<bundles::BundleConfigProviderManager>(
            bundles::BundleConfigProviderManager::FromJson(platform::ParseJson(configs)));
        app.Install<bundles::BundleInstaller>(std::move(bundleInstaller));

        RegisterMemoryPackScenes(engine());
    }
    // This body runs before log_ and the base fixture are destroyed, so the scenes are unloaded
    // while the logger and the engine they may use still exist.
    ~MemoryPackTest() override {
        engine().GetSceneManager().UnloadEverything();
        MemoryGameController::selectedPack = nullptr;
    }

    bundles::IBundleManager& Bundles() { return engine().ApplicationContainer().Resolve<bundles::IBundleManager>(); }

    // The condition is tested before each frame, so nothing is stepped when it already holds.
    // After maxFrames it gives up and returns false instead of hanging. The condition runs once
    // more for the return value, so it must be harmless to repeat.
    bool StepUntilDone(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    // True means that the task has ended, not that it succeeded: a failed task is done too, and
    // its exception appears when the caller asks for the result.
    template <class T>
    bool Finish(const platform::Task<T>& task) {
        return StepUntilDone([&] { return task.IsDone(); });
    }

    // The texture the bundle layer holds under the label and name; null when it holds none. The
    // lookup completes at once, so it can run inside a callback of the frame.
    std::shared_ptr<platform::Texture2D> Stored(const std::string& label, const std::string& name) {
        platform::Task<std::shared_ptr<platform::Texture2D>> task = Bundles().GetAddressableAsset<platform::Texture2D>(label, name);
        if (!task.IsDone()) ADD_FAILURE() << "the lookup of " << label << "/" << name << " did not complete at once";
        if (!task.IsDone()) return nullptr;
        // Asking for the result rethrows the task's exception. Only out_of_range is read as "not
        // loaded"; another exception type leaves this method and fails the test.
        try {
            return task.Result();
        } catch (const std::out_of_range&) {
            return nullptr;  // not loaded
        }
    }
    // Looks at the thumbnails only; card pictures that are still loaded do not change the answer.
    bool NoThumbnailStored() {
        for (const char* pack : kPacks) {
            if (Stored(pack, "memory_thumb")) return false;
        }
        return true;
    }

    // The installer scene on its own, and the packs its repository makes.
    std::vector<std::shared_ptr<MemoryPack>> FetchPacks() {
        // The load is expected to finish within a single frame, so its result is used right after
        // the step. The factory comes from the scene's own container, not from the application's.
        auto operation = engine().GetSceneManager().LoadSceneAsync("MemoryInstallerScene");
        Step();
        platform::Container& container = *operation.Result()->GetContainer();
        return container.Resolve<MemoryPackLocalRepository::Factory>().Create()->FetchPacks();
    }

    const platform::testing::RecordingDestination& Logs() const { return *log_.destination; }

private:
    void PackContent() {
        const fs::path sources = folder() / "content";
        platform::Json packEntries = platform::Json::array();
        for (int pack = 0; pack < 3; ++pack) {
            const std::string label = kPacks[pack];
            AddPicture(packEntries, label, "memory_thumb", Png(ThumbWidth(pack), 1));
            // The animals pack is complete with 20 cards, food gets ids 0 to 5 and vehicles none.
            const int cards = pack == 0 ? 20 : pack == 1 ? 6 : 0;
            for (int card = 0; card < cards; ++card) {
                // Leaves out memory_card_05, the fifth picture, so food ends up with five card
                // files. The names after it keep their numbers.
                if (pack == 1 && card == 4) continue;
                // File names count from 1 with two digits, ids from 0: card 8 becomes
                // memory_card_09 and card 9 becomes memory_card_10.
                const std::string name = std::string("memory_card_") + (card < 9 ? "0" : "") + std::to_string(card + 1);
                AddPicture(packEntries, label, name, Png(CardWidth(card), 2));
            }
        }
        Write(sources / "confirm.wav", platform::testing::Pcm16(8000, {0, 100, -100, 0}));
        platform::Json sceneEntries = platform::Json::array();
        // Scene entries name no file, because the scenes themselves are registered in code. Their
        // label is also the bundle id that the screen fixture puts in its game configuration.
        for (const char* scene : {"MemoryInstallerScene", "MemoryPackSelection", "MemoryGame"}) {
            sceneEntries.push_back({{"address", scene}, {"type", "scene"}, {"labels", {"MemoryScenes"}}});
        }
        sceneEntries.push_back({{"address", "Memory/Sounds/Confirm"}, {"type", "audio"}, {"file", "confirm.wav"}});
        // The three packs share one bundle; what separates them is the label on each entry, which
        // is the pack's name.
        const platform::Json content = {
            {"catalog", "AddressablesMainContentCatalog"},
            {"bundles", {{{"id", "MemoryScenes"}, {"entries", sceneEntries}}, {{"id", "MemoryPacks"}, {"entries", packEntries}}}}};
        Write(sources / tools::ContentPacker::kSourcesFile, platform::DumpJson(content, 2));
        Write(sources / "GameConfigs.json", R"({"gameConfigs": []})");
        // Packing comes last because it works on the files written above.
        tools::ContentPacker::Pack(sources, Options().streamingAssetsPath);
    }
    // The address is label/name, for example memory_food/memory_card_05, and the source file is
    // the same path with .png added. The bundle layer's warning about a missing picture uses this
    // form as well.
    void AddPicture(platform::Json& entries, const std::string& label, const std::string& name, const std::string& png) {
        const std::string file = label + "/" + name + ".png";
        Write(folder() / "content" / file, png);
        entries.push_back({{"address", label + "/" + name}, {"type", "texture"}, {"labels", {label}}, {"file", file}});
    }
    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the packer can read it.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    platform::testing::RecordingLogger log_;
};

// The names come from the installer, not from the packed content: food and vehicles also list 20
// cards although most of their files do not exist.
TEST_F(MemoryPackTest, TheRepositoryMakesThePacksOfTheInstallerInListOrder) {
    const std::vector<std::shared_ptr<MemoryPack>> packs = FetchPacks();
    ASSERT_EQ(packs.size(), 3u);
    const char* analyticsNames[] = {"Animals", "Food", "Vehicles"};
    for (size_t i = 0; i < packs.size(); ++i) {
        const MemoryInfo& info = packs[i]->memoryInfo;
        EXPECT_EQ(info.PackName, kPacks[i]);
        EXPECT_EQ(packs[i]->AnalyticsName(), analyticsNames[i]);
        EXPECT_EQ(info.ThumbFilename, "memory_thumb");
        ASSERT_EQ(info.CardFilenames.size(), 20u);
        EXPECT_EQ(info.CardFilenames.front(), "memory_card_01");
        // Index 9 is where the zero padding stops, the likeliest place for a generated name to go
        // wrong.
        EXPECT_EQ(info.CardFilenames[9], "memory_card_10");
        EXPECT_EQ(info.CardFilenames.back(), "memory_card_20");
    }
}

TEST_F(MemoryPackTest, ACardSpriteIsTheWholePictureCentredAndOnlyIdsOfTheCardListLoad) {
    const std::shared_ptr<MemoryPack> animals = FetchPacks().front();
    // First, middle and last id. The expected widths are 1, 8 and 20 pixels, so a list shifted by
    // one would show up as a wrong width.
    for (int id : {0, 7, 19}) {
        platform::Task<std::shared_ptr<platform::Sprite>> task = animals->LoadCardSprite(id);
        ASSERT_TRUE(Finish(task));
        const std::shared_ptr<platform::Sprite>& sprite = task.Result();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->Texture(), nullptr);
        EXPECT_EQ(sprite->Texture()->Width(), CardWidth(id)) << "card " << id << " is the pack's picture " << id;
        EXPECT_EQ(sprite->TextureRect(), platform::Rect(0.0f, 0.0f, static_cast<float>(CardWidth(id)), 2.0f));
        EXPECT_EQ(sprite->Pivot(), glm::vec2(0.5f, 0.5f));
    }
    // One step beyond either end of the 20 entries. No frame is stepped here, so the check has to
    // happen before the fetch starts to wait.
    for (int id : {-1, 20}) {
        platform::Task<std::shared_ptr<platform::Sprite>> task = animals->LoadCardSprite(id);
        ASSERT_TRUE(task.IsDone()) << "an id outside the list fails at once";
        EXPECT_THROW((void)task.Result(), std::out_of_range) << "id " << id;
    }
}

TEST_F(MemoryPackTest, AMissingPictureFailsItsTaskAndTheBundleLayerSaysWhich) {
    const std::shared_ptr<MemoryPack> food = FetchPacks()[1];
    // Id 4 stands for memory_card_05, the file PackContent leaves out. The exception's type is
    // left open; the logged line is what identifies the picture.
    platform::Task<std::shared_ptr<platform::Sprite>> missing = food->LoadCardSprite(4);
    ASSERT_TRUE(Finish(missing));
    EXPECT_ANY_THROW((void)missing.Result());
    EXPECT_TRUE(Logs().LoggedExactly(logger::Level::Warning, "Asset memory_food/memory_card_05 is not loaded"));

    platform::Task<std::shared_ptr<platform::Sprite>> present = food->LoadCardSprite(5);
    ASSERT_TRUE(Finish(present));
    EXPECT_NE(present.Result(), nullptr) << "the pack's other pictures still load";
}

// The game opened as a host opens it: the entry scene, the installer scene, then the pack screen,
// with a bare table scene "MemoryGame".
class MemoryPackScreenTest : public MemoryPackTest {
protected:
    MemoryPackScreenTest() {
        gamesframework::RegisterGamesEntryScene(engine());
        engine().Scenes().Register("MemoryGame", [](platform::SceneBuilder& builder) { builder.CreateObject("MemoryTable"); });
        config_->gameId = "memory";
        config_->bundleId = "MemoryScenes";
        config_->gameEntryScene = gamesframework::ScenePicker{"MemoryPackSelection", ""};
        // The callback records whether thumbnails were still stored at the moment of closing. A
        // check made after the test has stepped on could not tell a release before the close from
        // one after it.
        handler_ = std::make_unique<MemoryHandler>(config_, [this](const std::string&) {
            closes.push_back(NoThumbnailStored() ? "closed after the release" : "closed with assets stored");
        });
    }

    void Launch() {
        platform::SceneLoadParameters parameters;
        // The handler and the configuration reach the entry scene's container through the load
        // parameters, so they have to be set before the load starts.
        parameters.extraBindings = [this](platform::Container& container) {
            container.Bind<gamesframework::AbstractGameHandler>().FromInstance(*handler_);
            container.Bind<gamesframework::GameConfig>().FromInstance(config_);
        };
        auto entry = engine().GetSceneManager().LoadSceneAsync("GamesEntryScene", std::move(parameters));
        Step();
        // Set before the wait below, because Settled dereferences it. The cast to a reference
        // throws if the container holds another implementation.
        manager_ =
            &dynamic_cast<gamesframework::GameSceneManager&>(entry.Result()->GetContainer()->Resolve<gamesframework::IGameSceneManager>());
        ASSERT_TRUE(StepUntilDone([this] { return Settled() && manager_->CurrentScene() == "MemoryPackSelection"; }));
    }
    // Two conditions, because a finished scene change alone does not mean that the loading
    // screen's object is gone.
    bool Settled() const { return !manager_->IsChangingScenes() && platform::GameObject::Find("GameLoadingScreen") == nullptr; }

    // The pack screen's cells, in grid order.
    std::vector<MemoryPackCell*> Cells() const {
        // The grid may be absent, for instance while another scene is shown; the list is then
        // empty rather than an error, so this can be polled each frame.
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        return grid ? grid->GetComponentsInChildren<MemoryPackCell>() : std::vector<MemoryPackCell*>{};
    }
    static bool HasThumbnail(const MemoryPackCell* cell) { return cell->IconImage && cell->IconImage->sprite; }
    bool ThumbnailsShown() const {
        const std::vector<MemoryPackCell*> cells = Cells();
        // all_of is true for an empty range, so without the first test a screen that has no cells
        // yet would count as finished.
        return !cells.empty() && std::all_of(cells.begin(), cells.end(), HasThumbnail);
    }
    static void Press(const MemoryPackCell& cell) { cell.GetGameObject().GetComponent<platform::Button>()->Press(); }
    static void PressBack() { platform::GameObject::Find("BackButton")->GetComponent<platform::Button>()->Press(); }

    gamesframework::GameSceneManager* manager_ = nullptr;
    std::vector<std::string> closes;

private:
    std::shared_ptr<gamesframework::GameConfig> config_ = std::make_shared<gamesframework::GameConfig>();
    std::unique_ptr<MemoryHandler> handler_;
};

TEST_F(MemoryPackScreenTest, TheScreenShowsOneCellPerPackWithItsThumbnailAndName) {
    Launch();
    const std::vector<MemoryPackCell*> cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    const auto* grid = platform::GameObject::Find("CellAnchor")->GetComponent<platform::GridLayoutGroup>();
    EXPECT_GT(grid->CellSize().x, 0.0f) << "the viewport had its size when the grid was laid out";
    std::vector<std::string> names;
    for (MemoryPackCell* cell : cells) names.push_back(cell->PackName->text);
    EXPECT_THAT(names, ElementsAre("Animals", "Food", "Vehicles"));

    // The cells exist before their pictures do, so the thumbnails are awaited separately from the
    // launch.
    ASSERT_TRUE(StepUntilDone([this] { return ThumbnailsShown(); }));
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->IconImage->sprite->Texture()->Width(), ThumbWidth(static_cast<int>(i)))
            << "cell " << i << " shows its pack's thumbnail";
    }

    auto* sounds = platform::GameObject::Find("MemoryPackSounds")->GetComponent<gamesframework::AudioDataCollection>();
    const gamesframework::AudioData* confirm = sounds->GetAudioDataById("confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->Audio, nullptr);
    // Two records are in play: log counts the platform's messages, while Logs() holds what went
    // through the logger bound in the container.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(MemoryPackScreenTest, APressedCellHandsItsPackToTheTableAfterThePressAnimation) {
    Launch();
    // Index 1 is the food pack. The reference is used only before the scene changes, since the
    // cell belongs to the pack screen.
    MemoryPackCell& food = *Cells().at(1);
    Press(food);
    Step();
    EXPECT_EQ(MemoryGameController::selectedPack, nullptr) << "the press animation runs first";

    ASSERT_TRUE(StepUntilDone([this] { return Settled() && manager_->CurrentScene() == "MemoryGame"; }));
    ASSERT_NE(MemoryGameController::selectedPack, nullptr);
    EXPECT_EQ(MemoryGameController::selectedPack->memoryInfo.PackName, "memory_food");
    EXPECT_TRUE(Logs().LoggedExactly(logger::Level::Info, "Memory Selected pack: Food"));
    EXPECT_EQ(manager_->SceneStack(), (std::vector<gamesframework::SceneHistoryInfo>{{"MemoryPackSelection", false}}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << "the press played its sound and the change went through";
}

TEST_F(MemoryPackScreenTest, BackFromTheTableKeepsThePicturesAndBackFromThePackScreenReleasesThemFirst) {
    Launch();
    ASSERT_TRUE(StepUntilDone([this] { return ThumbnailsShown(); }));
    // Holding the pointer makes the later comparisons reliable: the texture stays alive, so an
    // equal address means the same object and not a reloaded copy. It does not affect Stored,
    // which asks the bundle layer.
    const std::shared_ptr<platform::Texture2D> thumb = Stored("memory_animals", "memory_thumb");
    ASSERT_NE(thumb, nullptr);
    Press(*Cells().front());
    ASSERT_TRUE(StepUntilDone([this] { return Settled() && manager_->CurrentScene() == "MemoryGame"; }));

    PressBack();
    EXPECT_EQ(Stored("memory_animals", "memory_thumb"), thumb) << "the table's back press releases nothing";
    ASSERT_TRUE(StepUntilDone([this] { return Settled() && manager_->CurrentScene() == "MemoryPackSelection"; }));
    EXPECT_EQ(Stored("memory_animals", "memory_thumb"), thumb) << "the pictures stayed loaded across the visit";
    ASSERT_TRUE(StepUntilDone([this] { return ThumbnailsShown(); }));

    // No frame is stepped between the press and the next two checks, which pins the order: release
    // first, then the scene flow, then the host's close callback.
    PressBack();
    EXPECT_TRUE(NoThumbnailStored()) << "released inside the back press";
    EXPECT_EQ(manager_->CurrentScene(), "MemoryPackSelection") << "the scene flow has not moved yet";
    ASSERT_TRUE(StepUntilDone([this] { return !closes.empty(); }));
    EXPECT_THAT(closes, ElementsAre("closed after the release"));
    EXPECT_EQ(MemoryGameController::selectedPack, nullptr) << "the closed game forgets its pack";
}

}  // namespace
}  // namespace games::memory
