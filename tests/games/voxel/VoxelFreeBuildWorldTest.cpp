/*
 * Runs the free-build world controller from loading to the end of the scene, with small observing
 * subclasses in place of the controller and the palette. The fixture prepares the parts, Enable
 * wires them into a controller and switches it on, and StartGame steps until the world has loaded
 * and the guard is active. Tests then read the recorded progress, the NPCs made and the engine
 * settings. Session data is read from the logged events, which appear only once the application
 * pauses or the scene ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VoxelAnalyticsSupport.h"
#include "VoxelTestSupport.h"
#include "VoxelWorldSceneSupport.h"
#include "games/voxel/effects/PerformanceManager.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/NPCsData.h"
#include "games/voxel/worlds/VoxelWorldController.h"
#include "gamesframework/analytics/AnalyticsManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/rendering/Camera.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/QualitySettings.h"

namespace games::voxel::testing {
namespace {

constexpr const char* kChunkPrefab = "FreeBuildTestChunk";

// The free-build controller noting the progress it shows.
class ObservedWorldController : public VoxelWorldController {
public:
    // The value is noted first and then passed on, so the base controller still does its own work
    // with it.
    void OnCreateWorldMeshProgress(float value) override {
        progress.push_back(value);
        VoxelWorldController::OnCreateWorldMeshProgress(value);
    }
    std::vector<float> progress;
};

// A palette whose greeting notes when it starts.
class ObservedPalette : public ToolSelectionController {
public:
    // Replaces the greeting altogether: the base version is not called and only the moment is
    // kept.
    void FirstBlockSetup() override { greetedAt = platform::Time::TimeSinceStart(); }
    // Empty until the greeting comes, which lets a test tell "not yet" from a time of zero.
    std::optional<float> greetedAt;
};

// A free-build world of 2 x 2 x 2 chunks with a stone floor, one sheep listed, and the scene's parts
// the controller works with: the frame-rate guard (inactive), the palette and the NPC factory.
class VoxelFreeBuildWorld : public VoxelTest {
protected:
    VoxelFreeBuildWorld() {
        // The logger is bound before the NPC factory is handed this container further down.
        engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger);
        // Registered under the same name that Enable gives to the controller; the two must match
        // for chunks to be made.
        engine().Prefabs().Register(kChunkPrefab, [](platform::GameObject& root) { root.AddComponent<ChunkObject>(); });
        NPCPrefabs::Register(engine());

        platform::GameObject& audioObject = platform::GameObject::Create("Audio");
        audioObject.SetActive(false);
        audio = &audioObject.AddComponent<gamesframework::AudioManager>();
        locations = &MakeAnalyticsAndLanguages(recording.logger, gameConfig);

        generator = &platform::GameObject::Create("Terrain").AddComponent<FloorGenerator>();
        camera = &platform::GameObject::Create("Camera").AddComponent<platform::Camera>();
        // The starting distance shows up in the session event as "300.00".
        camera->farClipPlane = 300.0f;
        platform::GameObject& guardObject = platform::GameObject::Create("PerformanceManager");
        guard = &guardObject.AddComponent<PerformanceManager>();
        guard->_camera = camera;
        // Left off on purpose: the controller switches the guard on when play begins, and
        // StartGame waits for exactly that.
        guardObject.SetActive(false);
        platform::GameObject& paletteObject = platform::GameObject::Create("Palette");
        paletteObject.SetActive(false);
        palette = &paletteObject.AddComponent<ObservedPalette>();
        factory = &platform::GameObject::Create("NPCFactory").AddComponent<NPCFactory>();
        factory->Construct(recording.logger, engine().ApplicationContainer());

        data = MakeData(true);
    }

    // The scene ends (the controller logs its session) while the logger lives.
    ~VoxelFreeBuildWorld() override {
        // A test may never have made a world, hence the null check. This body runs before the
        // fixture's members are destroyed, so the scene manager and back button handed to the
        // controller still exist while it shuts down; teardown in the base class would come after
        // they are gone.
        if (platform::GameObject* world = platform::GameObject::Find("VoxelWorld")) world->SetActive(false);
    }

    // The world "meadow", listing a sheep when asked.
    std::shared_ptr<WorldData> MakeData(bool withNPCs) const {
        auto made = std::make_shared<WorldData>();
        made->_worldId = "meadow";
        made->_blockBaseListAsset = blockList;
        made->_fogColor = {0.3f, 0.6f, 0.9f, 1.0f};
        // Without NPCs the asset stays unset, which is the "no list" case of the NPC tests.
        if (withNPCs) {
            auto npcs = std::make_shared<NPCsData>("MeadowNPCs");
            npcs->_npcs = {{NPCPrefabs::kSheep, {4.5f, 1.1f, 4.5f}, 0.0f}};
            made->_npcAsset = npcs;
        }
        return made;
    }

    // The controller enabled with the chosen world (none when null); the scene's start runs on the
    // next step.
    ObservedWorldController& Enable(std::shared_ptr<const WorldData> chosen, bool withFactory = true) {
        // The chosen world is handed over through a static call, not through the controller, and
        // has to be in place before the controller is enabled.
        BaseWorldController::SetWorldData(std::move(chosen));
        platform::GameObject& object = platform::GameObject::Create("VoxelWorld");
        // The object stays inactive while the component is added and filled in. Were it active,
        // the controller could begin before its generator, chunk prefab and world size are known.
        object.SetActive(false);
        auto& controller = object.AddComponent<ObservedWorldController>();
        controller.Construct(scenes, *audio, recording.logger, backButton, *locations);
        controller._terrainGenerator = generator;
        controller._chunkPrefab = kChunkPrefab;
        controller._worldTransform = &object.GetTransform();
        // Two chunks along each axis, eight in all, keep loading short.
        controller._worldSize = {2, 2, 2};
        controller._performanceManager = guard;
        controller._toolSelectionController = palette;
        controller._supportedLanguages = {gamesframework::Language::LanguageEnum::Spanish, gamesframework::Language::LanguageEnum::English};
        // Otherwise the pointer is left unset, and the world has to load without a factory.
        if (withFactory) controller._npcFactory = factory;
        object.SetActive(true);
        return controller;
    }
    // Steps until the game has started (the guard switched on); the time it did.
    float StartGame(const ObservedWorldController& controller) {
        // Both conditions are needed: the world can be loaded before play begins. If the wait
        // gives up, the test records a failure but goes on, and the time returned then means
        // nothing.
        EXPECT_TRUE(StepUntil([&] { return controller.WorldLoaded() && guard->GetGameObject().ActiveSelf(); }));
        return platform::Time::TimeSinceStart();
    }
    // Counts through the factory's children, where the NPCs it makes are placed.
    size_t NPCs() const { return factory->GetGameObject().GetComponentsInChildren<NPCControler>().size(); }

    // The values of `key` in the session events logged so far, in order.
    std::vector<std::string> Logged(const std::string& key) const {
        // One entry per logged session, with an empty string where that session lacks the key, so
        // positions in the lists for different keys belong to the same session.
        return LoggedEventValues(*recording.destination, "VovivOruzSession", key);
    }

    BackPressSceneManager scenes;
    HiddenBackButton backButton;
    gamesframework::GameConfig gameConfig;
    gamesframework::AudioManager* audio = nullptr;
    gamesframework::LocationProvider* locations = nullptr;
    FloorGenerator* generator = nullptr;
    platform::Camera* camera = nullptr;
    PerformanceManager* guard = nullptr;
    ObservedPalette* palette = nullptr;
    NPCFactory* factory = nullptr;
    std::shared_ptr<WorldData> data;
};

// One world to load and what should come of it. The three flags say whether the device is low-end,
// whether a factory is wired in and whether the world lists NPCs. meshedTo is the progress at
// which meshing ends, and npcs the number made.
struct NPCCase {
    const char* name;
    bool lowEnd, factory, list;
    float meshedTo;
    size_t npcs;
};

class VoxelFreeBuildNPCs : public VoxelFreeBuildWorld, public ::testing::WithParamInterface<NPCCase> {};

TEST_P(VoxelFreeBuildNPCs, MakesNPCsAfterMeshingToThreeQuartersUnlessTheDeviceIsLowEndOrThereAreNone) {
    const NPCCase& c = GetParam();
    // The device is set before the controller is enabled, so that loading already sees it.
    engine().Device() = c.lowEnd ? platform::DeviceProfile::LowEnd() : platform::DeviceProfile::Desktop();
    ObservedWorldController& controller = Enable(MakeData(c.list), c.factory);
    StartGame(controller);

    // Asserted, because reading the last element of an empty vector is undefined.
    ASSERT_FALSE(controller.progress.empty());
    EXPECT_FLOAT_EQ(controller.progress.back(), 1.0f);
    // Looks for the first value at or beyond the mark, which must then equal it. Meshing that
    // passed from 0.7 to 0.8 would be caught here, though its end value of 1 looks right.
    const auto meshed =
        std::find_if(controller.progress.begin(), controller.progress.end(), [&](float value) { return value >= c.meshedTo; });
    ASSERT_NE(meshed, controller.progress.end());
    EXPECT_FLOAT_EQ(*meshed, c.meshedTo) << "the meshing's last step";
    EXPECT_EQ(NPCs(), c.npcs);
}

// Only the first row has all it takes to make NPCs. Each of the others takes away one thing, and
// meshing then fills the whole range up to 1 instead of leaving the last quarter to the NPCs.
INSTANTIATE_TEST_SUITE_P(Worlds, VoxelFreeBuildNPCs,
                         ::testing::Values(NPCCase{"NPCs", false, true, true, 0.75f, 1}, NPCCase{"LowEndDevice", true, true, true, 1.0f, 0},
                                           NPCCase{"NoFactory", false, false, true, 1.0f, 0},
                                           NPCCase{"NoNPCList", false, true, false, 1.0f, 0}),
                         [](const ::testing::TestParamInfo<NPCCase>& info) { return std::string(info.param.name); });

TEST_F(VoxelFreeBuildWorld, GreetsWithThePaletteOneAndAHalfSecondsAfterLoadingAndRecordsTheLoadingTime) {
    ObservedWorldController& controller = Enable(data);
    const float started = StartGame(controller);
    EXPECT_FALSE(palette->greetedAt);
    // The result of the wait is not looked at here; the assertion after it stops the test before
    // an empty optional is read.
    StepUntil([&] { return palette->greetedAt.has_value(); });
    ASSERT_TRUE(palette->greetedAt);
    // A frame and a half of slack, since both moments can only be seen at whole frames.
    EXPECT_NEAR(*palette->greetedAt - started, 1.5f, kDt * 1.5f);

    // The 1 s wait is not loading; meshing two by two by two chunks and one sheep takes frames, not seconds.
    engine().SetPaused(true);
    EXPECT_EQ(Logged("loadingTime"), std::vector<std::string>{"0"});
    EXPECT_EQ(Logged("worldId"), std::vector<std::string>{"meadow"});
    EXPECT_EQ(Logged("farClipPlane"), std::vector<std::string>{"300.00"});
}

TEST_F(VoxelFreeBuildWorld, EachPauseLogsTheRunningSessionAndEachResumeStartsOneWithoutLoadingTime) {
    ObservedWorldController& controller = Enable(data);
    StartGame(controller);
    controller.OnBlockCreated(BlockType::Grass);
    controller.OnBlockCreated(BlockType::Grass);
    controller.OnBlockCreated(BlockType::Grass);
    controller.OnBlockRemoved(BlockType::Stone);
    controller.OnBlockRemoved(BlockType::Stone);
    controller.FlyEnable();
    // 150 frames are 2.5 s, written as a flyTime of "2" once cut to whole seconds.
    Step(150);  // 2.5 s of flying

    // The pause closes and logs the first session, and the resume opens a second with its counts
    // at zero.
    engine().SetPaused(true);
    engine().SetPaused(false);
    Step(180);  // still flying, but the new session's fly time waits for the next switch
    controller.OnBlockCreated(BlockType::Sand);
    // Leaving fly mode and entering it again is the switch that starts the new session's fly
    // timer.
    controller.JumpEnable();
    controller.FlyEnable();
    // 75 frames are 1.25 s, so the second session records "1"; the three seconds flown before the
    // switch are left out.
    Step(75);
    engine().SetPaused(true);

    // The first entry belongs to the first session, the second to the other. No grass was placed
    // after the resume, so that session has no GrassAdded at all.
    EXPECT_EQ(Logged("GrassAdded"), (std::vector<std::string>{"3", ""}));
    EXPECT_EQ(Logged("StoneRemoved"), (std::vector<std::string>{"2", ""}));
    EXPECT_EQ(Logged("SandAdded"), (std::vector<std::string>{"", "1"}));
    EXPECT_EQ(Logged("blocksAdded"), (std::vector<std::string>{"3", "1"}));
    // Unlike the per-type counts, the totals are written even when nothing happened, hence "0" and
    // not an empty string.
    EXPECT_EQ(Logged("blocksRemoved"), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(Logged("flyTime"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Logged("loadingTime"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(VoxelFreeBuildWorld, PutsBackTheEngineSettingsAndLogsTheLastSessionWhenTheSceneEnds) {
    platform::QualitySettings& quality = engine().Quality();
    // These three values differ from those the controller sets, 0, 60 and true. If they were the
    // same, a missing restore would go unnoticed.
    quality.SetAntiAliasing(4);
    quality.SetTargetFrameRate(30);
    quality.SetMultiTouchEnabled(false);
    ObservedWorldController& controller = Enable(data);
    // Read without a step in between: anti-aliasing, frame rate, fog colour and language are
    // settled while the object is being enabled.
    EXPECT_EQ(quality.AntiAliasing(), 0);
    EXPECT_EQ(quality.TargetFrameRate(), 60);
    EXPECT_EQ(guard->FogColor(), data->FogColor());
    EXPECT_EQ(locations->GetLanguageWithFallback(), "en") << "the scene resolves the language";
    StartGame(controller);
    // Multi-touch is waited for and not expected at once, unlike the settings above.
    StepUntil([&] { return quality.MultiTouchEnabled(); });
    EXPECT_TRUE(quality.MultiTouchEnabled());

    // Deactivating the object ends the scene. The old settings come back and the open session is
    // logged within this call, as no step follows.
    controller.GetGameObject().SetActive(false);
    EXPECT_EQ(quality.AntiAliasing(), 4);
    EXPECT_EQ(quality.TargetFrameRate(), 30);
    EXPECT_FALSE(quality.MultiTouchEnabled());
    // The level name is the world's id, "meadow", from the data.
    EXPECT_EQ(Logged("levelName"), std::vector<std::string>{"meadow"});
    EXPECT_THROW(locations->GetLanguageWithFallback(), std::exception) << "no resolver once the scene ends";
}

TEST_F(VoxelFreeBuildWorld, OffersTheFirstListedLanguageOfTheCodeElseEnglish) {
    // Enable lists Spanish and English as supported. No step is needed, since the filter is asked
    // directly.
    ObservedWorldController& controller = Enable(data);
    // Only "es" and "en" come back as given. Codes off the list, such as "pt", as well as "xx" and
    // the empty code, fall back to "en".
    for (const auto& [code, offered] : std::vector<std::pair<std::string, std::string>>{
             {"es", "es"}, {"en", "en"}, {"pt", "en"}, {"de", "en"}, {"xx", "en"}, {"", "en"}}) {
        EXPECT_EQ(controller.FilterSupportedLanguage(code), offered) << code;
    }
}

}  // namespace
}  // namespace games::voxel::testing
