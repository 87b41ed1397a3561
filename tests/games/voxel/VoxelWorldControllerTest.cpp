#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VoxelTestSupport.h"
#include "VoxelWorldSceneSupport.h"
#include "games/voxel/terrain/TerrainGenerator.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Transform.h"
#include "platform/util/AtomicFile.h"

namespace games::voxel::testing {
namespace {

namespace fs = std::filesystem;

// A game controller as the games make them: load, then mesh; it notes the progress reports.
class TestWorldController : public BaseWorldController {
public:
    // Meshing starts only after the load has been awaited, so it works on a filled world. The
    // progress reports climb to maxProgress: with 0.5 the last one is 0.5, not 1.
    platform::Routine Open(float maxProgress) {
        co_await LoadWorld();
        co_await CreateWorldMesh(maxProgress);
    }
    void OnCreateWorldMeshProgress(float value) override { progress.push_back(value); }

    // Reports in order of arrival with duplicates kept, so tests can check their number as well as
    // their values.
    std::vector<float> progress;
};

// The constructor registers the prefab under this name and Enable hands the same name to the
// controller, so the two must match.
constexpr const char* kChunkPrefab = "TestChunk";
// Also the stem of the save file, which is why tests spell out "meadow.dat" and "temp_meadow".
constexpr const char* kWorldId = "meadow";

class VoxelWorldController : public VoxelTest {
protected:
    // Prepares what a controller needs before it can be enabled: the chunk prefab, an audio
    // manager on an object that stays inactive, the floor generator and the node that chunk
    // objects are parented to.
    VoxelWorldController() {
        engine().Prefabs().Register(kChunkPrefab, [](platform::GameObject& root) { root.AddComponent<ChunkObject>(); });
        platform::GameObject& audioObject = platform::GameObject::Create("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<gamesframework::AudioManager>();
        generator = &platform::GameObject::Create("Terrain").AddComponent<FloorGenerator>();
        worldNode = &platform::GameObject::Create("World").GetTransform();
        data = MakeData();
    }

    // The chosen world: id "meadow", the fixture's block list, an embedded world with a Sand marker
    // when asked.
    std::shared_ptr<WorldData> MakeData(bool embedded = false) {
        auto made = std::make_shared<WorldData>();
        made->_worldId = kWorldId;
        made->_blockBaseListAsset = blockList;
        // The marker is Sand so that a world read from the asset differs at (1, 1, 1) from a
        // generated one, which has Dirt there.
        if (embedded) made->_serializedWorldAsset = std::make_shared<platform::TextAsset>("embedded", WorldFileWith(BlockType::Sand));
        return made;
    }

    // The controller, enabled with the chosen world data (none when null).
    TestWorldController& Enable(std::shared_ptr<const WorldData> chosen, Vector3i size = {2, 2, 2}, bool autoSave = false) {
        // Set before activation, because the controller takes its world data and makes its world
        // when it is enabled.
        BaseWorldController::SetWorldData(std::move(chosen));
        platform::GameObject& object = platform::GameObject::Create("Controller");
        // The object is inactive while the component is added and filled in, so enabling happens
        // once, at SetActive(true), with the services, generator, size and autosave flag already
        // in place.
        object.SetActive(false);
        auto& controller = object.AddComponent<TestWorldController>();
        controller.Construct(scenes, *audio, recording.logger, backButton);
        controller._terrainGenerator = generator;
        controller._chunkPrefab = kChunkPrefab;
        controller._worldTransform = worldNode;
        controller._worldSize = size;
        controller._autoSaveWorld = autoSave;
        object.SetActive(true);
        return controller;
    }
    // Runs the routine to its end.
    void Run(TestWorldController& controller, platform::Routine routine) {
        const platform::Coroutine run = controller.StartCoroutine(std::move(routine));
        // A routine that does not finish within StepUntil's limit fails the test here, but the
        // test body still goes on.
        EXPECT_TRUE(StepUntil([&] { return !engine().Routines().IsRunning(run); }));
    }
    void Open(TestWorldController& controller, float maxProgress = 1.0f) { Run(controller, controller.Open(maxProgress)); }

    // The folder must match the one World saves to by default; tests also take parent_path() of
    // this to clear the folder.
    fs::path WorldFile(const std::string& id) {
        return fs::path(engine().Folders().PersistentDataPath()) / "Games/VovivOruz" / (id + ".dat");
    }
    // Empty when there is no such file, which is how tests show that nothing was saved.
    std::optional<std::string> SavedBytes(const std::string& id = kWorldId) { return platform::ReadWholeFile(WorldFile(id)); }
    size_t Saves() const { return EntriesAt(logger::Level::Info, "[Voxel] World Saved in: ").size(); }
    std::vector<std::string> EntriesAt(logger::Level level, const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : recording.destination->Entries()) {
            // rfind with position 0 can match only at the start of the message, so text before the
            // prefix rules an entry out.
            if (entry.level == level && entry.msg.rfind(prefix, 0) == 0) found.push_back(entry.msg);
        }
        return found;
    }

    // The world file of a 2 x 2 x 2-chunk world of zero bytes (dark Dirt) whose block (1, 1, 1) is
    // `marker`.
    static std::string WorldFileWith(BlockType marker) {
        // Two chunks of 8 blocks make a side of 16. The header is three 4-byte little-endian
        // sizes, and 16 fits in the low byte, so the other three are zero.
        constexpr int kSide = 16;
        std::string file;
        for (int i = 0; i < 3; ++i) file += std::string{static_cast<char>(kSide), '\0', '\0', '\0'};
        file += std::string(static_cast<size_t>(kSide) * kSide * kSide * 2, '\0');
        // Skips the 12 header bytes, then two bytes per block with x running fastest. For (1, 1,
        // 1) that is 12 + 2 * 273 = 558, the type byte; the light byte at 559 stays 0.
        file[12 + 2 * (1 + kSide * (1 + kSide * 1))] = static_cast<char>(marker);
        return file;
    }

    BackPressSceneManager scenes;
    HiddenBackButton backButton;
    gamesframework::AudioManager* audio = nullptr;
    // Shared by the controllers of a test, so a test with several cases has to reset its run
    // counter.
    FloorGenerator* generator = nullptr;
    platform::Transform* worldNode = nullptr;
    // Has no embedded world, so a controller enabled with it generates its world unless a save
    // file exists.
    std::shared_ptr<WorldData> data;
};

// Checks the order of the three sources. The first case offers both a saved file and an embedded
// world, with different markers, so Brick proves that the file wins and that the asset was not
// read.
TEST_F(VoxelWorldController, LoadsTheSavedFileElseTheEmbeddedWorldElseGeneratesAndSaves) {
    struct Case {
        const char* name;
        bool savedFile, embedded;
        BlockType expectedMarker;  // at (1, 1, 1)
        int generatorRuns;
        // True for the generated case too: the embedded step is tried and logged even when the
        // data holds no asset, before the generator runs.
        bool embeddedRead;
    };
    const std::vector<Case> cases = {
        {"saved file", true, true, BlockType::Brick, 0, false},
        {"embedded world", false, true, BlockType::Sand, 0, true},
        {"generated", false, false, BlockType::Dirt, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's save, which would otherwise be loaded ahead of the source
        // under test. The log and the run counter are reset for the same reason, since the checks
        // below count per case.
        fs::remove_all(WorldFile(kWorldId).parent_path());
        recording.destination->Clear();
        generator->runs = 0;
        auto chosen = MakeData(c.embedded);
        if (c.savedFile) {
            // Saved under the same id and size as the controller's world, so the controller finds
            // the file and accepts its extents.
            auto saved = MakeWorld({2, 2, 2}, kWorldId);
            saved->SetTypeAt(1, 1, 1, BlockType::Brick);
            ASSERT_TRUE(saved->SaveSync("", true));
        }

        TestWorldController& controller = Enable(chosen);
        Run(controller, controller.LoadWorld());

        ASSERT_NE(controller.GetWorld(), nullptr);
        EXPECT_EQ(controller.GetWorld()->TypeAt(1, 1, 1), c.expectedMarker);
        EXPECT_EQ(generator->runs, c.generatorRuns);
        EXPECT_EQ(EntriesAt(logger::Level::Info, "[Voxel] World Loaded in: ").size(), 1u);
        EXPECT_EQ(EntriesAt(logger::Level::Info, "[Voxel] Embedded World Loaded in: ").size(), c.embeddedRead ? 1u : 0u);
        EXPECT_EQ(EntriesAt(logger::Level::Info, "[Voxel] World Created From Seed in: ").size(), static_cast<size_t>(c.generatorRuns));
        // One frame of 1/60 s is 16.67 ms, logged as 16. The generator fills only the layer y = 0
        // with Stone, so (1, 0, 1) is Stone while the marker position above it stays Dirt.
        if (c.generatorRuns > 0) {
            // The generator's one frame.
            EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info, "[Voxel] World Created From Seed in: 16 ms"));
            // Saved at once, before any meshing.
            EXPECT_EQ(controller.GetWorld()->TypeAt(1, 0, 1), BlockType::Stone);
            // A separate world of the same extents reads the file back, so the comparison covers
            // what is on disk and not just what is in memory.
            auto reread = MakeWorld({2, 2, 2}, "reread");
            reread->Load(WorldFile(kWorldId).parent_path().string(), "meadow.dat");
            EXPECT_EQ(std::vector<uint8_t>(reread->WorldInBytes().begin(), reread->WorldInBytes().end()),
                      std::vector<uint8_t>(controller.GetWorld()->WorldInBytes().begin(), controller.GetWorld()->WorldInBytes().end()));
        } else if (!c.savedFile) {
            // A world taken from the asset is not written out by loading; only generation saves at
            // once.
            EXPECT_FALSE(SavedBytes().has_value());
        }
        // Ends this controller before the next case sets new world data and enables its own.
        platform::Object::DestroyImmediate(&controller.GetGameObject());
    }
}

// With no data the controller falls back to the id "unavailable". There is no asset to read
// either, so the world is generated and saved under that id.
TEST_F(VoxelWorldController, WithoutWorldDataTheWorldIsUnavailable) {
    TestWorldController& controller = Enable(nullptr);
    EXPECT_EQ(controller.WorldId(), "unavailable");
    Run(controller, controller.LoadWorld());
    EXPECT_EQ(generator->runs, 1);
    EXPECT_TRUE(SavedBytes("unavailable").has_value());
}

// Expects 2 * 1 * 3 = 6 chunks to give eight reports: 0 at the start, one per chunk, and the
// maximum at the end. The sixth chunk already reaches 0.5, so that value comes twice.
TEST_F(VoxelWorldController, MakesOneNamedChunkObjectPerChunkWithAReportAfterEachTenth) {
    TestWorldController& controller = Enable(data, {2, 1, 3});
    Open(controller, 0.5f);

    // Six chunks: a step of one chunk.
    const std::vector<float> expected = {0.0f, 0.5f / 6, 1.0f / 6, 1.5f / 6, 2.0f / 6, 2.5f / 6, 0.5f, 0.5f};
    ASSERT_EQ(controller.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(controller.progress[i], expected[i]) << i;

    World& world = *controller.GetWorld();
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 2; ++x) {
            ChunkObject* object = world.GetChunk(x, 0, z)->ChunkObject();
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetChunk(), world.GetChunk(x, 0, z));
            EXPECT_EQ(object->GetGameObject().Name(), "Chunk[" + std::to_string(x) + ",0," + std::to_string(z) + "]");
            EXPECT_EQ(object->GetTransform().Parent(), worldNode);
            // A chunk is 8 blocks wide, so chunk (1, 0, 2) must sit at (8, 0, 16).
            EXPECT_EQ(object->GetTransform().Position(), glm::vec3(8.0f * x, 0.0f, 8.0f * z));
        }
    }
    EXPECT_EQ(worldNode->ChildCount(), 6u);
    EXPECT_TRUE(controller.WorldLoaded());
    EXPECT_EQ(EntriesAt(logger::Level::Info, "[Voxel] Creating World Mesh").size(), 1u);
    EXPECT_EQ(EntriesAt(logger::Level::Info, "[Voxel] World created in: ").size(), 1u);
}

// 24 * 4 * 24 is 2304 chunks, and a tenth of that rounded up is 231. Nine steps reach chunk 2079
// and a tenth would need 2310, so the loop reports nine times, up to about 0.677, and 0.75 follows
// at the end.
TEST_F(VoxelWorldController, ADefaultWorldReportsNineTimesInTheLoopThenItsMaximum) {
    TestWorldController& controller = Enable(data, {24, 4, 24});
    Open(controller, 0.75f);

    std::vector<float> expected = {0.0f};
    for (int k = 1; k <= 9; ++k) expected.push_back(0.75f * (231.0f * k / 2304.0f));
    expected.push_back(0.75f);
    ASSERT_EQ(controller.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(controller.progress[i], expected[i]) << i;
    EXPECT_EQ(worldNode->ChildCount(), 2304u);
}

// Pauses in each frame while the world opens and expects no file. The embedded world matters here,
// because a generated one would write its file during the load.
TEST_F(VoxelWorldController, PausesSaveOnlyOnceTheWorldIsMeshed) {
    TestWorldController& controller = Enable(MakeData(true));
    const platform::Coroutine opening = controller.StartCoroutine(controller.Open(1.0f));
    while (engine().Routines().IsRunning(opening)) {
        controller.OnApplicationPause(true);
        EXPECT_FALSE(SavedBytes().has_value());
        Step();
    }
    // Resuming is not a reason to save, even with the world meshed.
    controller.OnApplicationPause(false);
    EXPECT_FALSE(SavedBytes().has_value());

    controller.OnApplicationPause(true);
    // Nothing has edited the world, so the save must reproduce the embedded file byte for byte,
    // header included.
    EXPECT_EQ(SavedBytes(), WorldFileWith(BlockType::Sand));
    EXPECT_EQ(Saves(), 1u);
}

// Both presses leave the scene, as the exit count of 2 shows, but only the first writes the file
// and logs.
TEST_F(VoxelWorldController, TheFirstBackPressSavesAndLaterOnesDoNothing) {
    TestWorldController& controller = Enable(MakeData(true));
    Open(controller);

    scenes.PressBack();
    scenes.PressBack();
    EXPECT_EQ(SavedBytes(), WorldFileWith(BlockType::Sand));
    EXPECT_EQ(Saves(), 1u);
    EXPECT_EQ(EntriesAt(logger::Level::Info, "World Saved!").size(), 1u);
    EXPECT_EQ(scenes.exits, 2);
}

// The fake scene manager counts an exit only after its listeners have returned, so one exit shows
// that the failed save did not throw out of the back press.
TEST_F(VoxelWorldController, AFailedSaveSaysSoAndTheBackPressGoesOn) {
    TestWorldController& controller = Enable(MakeData(true));
    Open(controller);
    fs::create_directories(WorldFile("temp_meadow"));  // the temporary file cannot be opened

    scenes.PressBack();

    EXPECT_EQ(scenes.exits, 1);
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Error, "[Voxel] World not saved to "));
    EXPECT_FALSE(recording.destination->Logged(logger::Level::Info, "World Saved!"));
    EXPECT_FALSE(SavedBytes().has_value());
}

// Steps run at 60 per second. 3598 frames stop just before the first interval, 4 more pass it, and
// another 3600 bring the total to 7202, just past the second. The few spare frames keep the check
// from depending on the exact frame of the save.
TEST_F(VoxelWorldController, TheAutosaveWritesEveryIntervalAfterMeshingWhenOn) {
    for (bool autoSave : {false, true}) {
        SCOPED_TRACE(autoSave ? "autosave on" : "autosave off");
        fs::remove_all(WorldFile(kWorldId).parent_path());
        // Saves() counts log entries, so entries of the previous case must go.
        recording.destination->Clear();
        TestWorldController& controller = Enable(MakeData(true), {2, 2, 2}, autoSave);
        Open(controller);

        Step(60 * 60 - 2);  // just short of 60 s
        EXPECT_EQ(Saves(), 0u);
        Step(4);
        EXPECT_EQ(Saves(), autoSave ? 1u : 0u);
        Step(60 * 60);
        EXPECT_EQ(Saves(), autoSave ? 2u : 0u);
        platform::Object::DestroyImmediate(&controller.GetGameObject());
    }
}

// Binds the four services that Enable otherwise passes to Construct by hand. The bindings and the
// world data must be in place before the prefab is instantiated, since that is when the controller
// is injected and enabled.
TEST_F(VoxelWorldController, TheContainerInjectsItsServices) {
    platform::Container& app = engine().ApplicationContainer();
    app.Bind<gamesframework::IGameSceneManager>().FromInstance(scenes);
    app.Bind<gamesframework::AudioManager>().FromInstance(*audio);
    app.Bind<logger::TbLogger>().FromInstance(recording.logger);
    app.Bind<gamesframework::IBackButtonPresenter>().FromInstance(backButton);
    engine().Prefabs().Register("WorldController", [](platform::GameObject& root) {
        root.AddComponent<TestWorldController>()._worldSize = {1, 1, 1};
    });
    BaseWorldController::SetWorldData(data);

    auto* controller = app.InstantiatePrefab("WorldController", nullptr).GetComponent<TestWorldController>();

    // No routine has been started, so the world exists from enabling alone.
    ASSERT_NE(controller->GetWorld(), nullptr);
    EXPECT_EQ(controller->WorldId(), kWorldId);
}

// The first world comes from the asset and has Sand at the marker. The second has no asset and is
// not loaded, so Dirt there shows that it is a new world and not the old one kept.
TEST_F(VoxelWorldController, EnablingAgainMakesANewWorldAndLetsTheOldChunkObjectsGo) {
    TestWorldController& controller = Enable(MakeData(true));
    Open(controller);
    ChunkObject* old = controller.GetWorld()->GetChunk(0, 0, 0)->ChunkObject();
    old->SetDirty();  // would rebuild from its chunk in the next late step

    controller.GetGameObject().SetActive(false);
    // Disabling clears the shared world data, so it has to be set again before the controller is
    // enabled.
    EXPECT_EQ(BaseWorldController::WorldData(), nullptr);
    BaseWorldController::SetWorldData(MakeData());
    controller.GetGameObject().SetActive(true);
    // Runs a frame with its late step, in which the dirty chunk object would have rebuilt had it
    // survived.
    Step();

    EXPECT_EQ(worldNode->ChildCount(), 0u);
    EXPECT_FALSE(controller.WorldLoaded());
    EXPECT_EQ(controller.GetWorld()->TypeAt(1, 1, 1), BlockType::Dirt);
}

}  // namespace
}  // namespace games::voxel::testing
