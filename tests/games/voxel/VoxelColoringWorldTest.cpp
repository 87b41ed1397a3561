/*
 * Plays a small drawing through VoxelColoringWorldController in a hand-built scene, from loading
 * through the last block and the victory view to replay, pause and end. Cat() makes the drawing,
 * Enable() gives it to a new controller, StartGame() steps past loading, and Paint() acts as the
 * player's tools. What the controller does is read back from the fixture's scene parts, from the
 * settings through Store() and from the analytics log through Logged(). Enable() has to come
 * before StartGame() and Paint(), which use the controller it sets, and after any stored counters
 * the controller is meant to find.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoxelAnalyticsSupport.h"
#include "VoxelTestSupport.h"
#include "VoxelWidgetTestSupport.h"
#include "VoxelWorldSceneSupport.h"
#include "games/voxel/content/ColoringModel.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/VoxelColoringWorldController.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "gamesframework/analytics/AnalyticsManager.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Transform.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/util/Json.h"
#include "platform/util/StringFormat.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;

constexpr const char* kChunkPrefab = "ColoringTestChunk";
constexpr const char* kSessionsKey = "NumberOfSessionsOfColoringPlayedcat";
constexpr const char* kTimeKey = "TotalTimeToCompletecat";
constexpr int kFadeFrames = 22;  // 0.35 s and a frame

// The drawing "cat" of 3 x 2 x 3 chunks: two colours, numbered blocks One, One, Two on a stone
// floor at (4..6, 1, 4), embedded as its world file.
// With `painted` every block already has its colour.
std::shared_ptr<VoxelColoringColorNumberData> Cat(const std::shared_ptr<BlockBaseList>& blocks, bool painted = false) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_worldId = "ColoringCat";
    drawing->_drawingID = "cat";
    drawing->_blockBaseListAsset = blocks;
    drawing->_worldSize = {3, 2, 3};
    drawing->_colorNumberConfiguration = {{1, {1.0f, 0.5f, 0.1f, 1.0f}}, {2, {1.0f, 1.0f, 1.0f, 1.0f}}};
    drawing->_spawnPosition = {5.5f, 1.2f, 1.5f};
    drawing->_victoryCameraPosition = {12.0f, 6.0f, -8.0f};
    drawing->_victoryCameraRotation = {10.0f, 0.0f, 0.0f};
    // The row "112" runs along x from (4, 1, 4): number 1 lands on x 4 and 5, number 2 on x 6,
    // just above the one stone layer at y 0. The block counts of 2 and 1 expected below come from
    // here.
    const ColoringModel model =
        ColoringModel::Parse(platform::Json::parse(R"({"floor": ["Stone"], "at": [4, 1, 4], "layers": [["112"]]})"));
    std::string file = model.WorldFile(drawing->_worldSize);
    constexpr size_t kHeader = 12;
    // After the header each cell takes two bytes, the type first, so a step of 2 visits the types
    // and leaves the second byte alone. Adding 16 turns a number into its colour, One into
    // ColorOne and Two into ColorTwo, and the range check keeps stone and air as they are. Without
    // `painted` the loop ends before its first pass.
    for (size_t at = kHeader; painted && at < file.size(); at += 2) {
        const auto type = static_cast<uint8_t>(file[at]);
        if (type >= static_cast<uint8_t>(BlockType::One) && type <= static_cast<uint8_t>(BlockType::Sixteen))
            file[at] = static_cast<char>(type + 16);
    }
    drawing->_serializedWorldAsset = std::make_shared<platform::TextAsset>("cat", std::move(file));
    return drawing;
}

// The coloring controller with the scene's parts it drives: the palette, walls, anchor, both cameras,
// the control and palette fade groups, the cover, the replay button, the loading cover; the sounds
// "victory" and "color_complete" (0.1 s) and music; the analytics manager logging to the recorder.
class VoxelColoringWorld : public VoxelTest {
protected:
    VoxelColoringWorld() {
        engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger);
        engine().Prefabs().Register(kChunkPrefab, [](GameObject& root) { root.AddComponent<ChunkObject>(); });
        engine().Prefabs().Register(kColoringToolViewPrefab, [](GameObject& root) {
            BuildColoringToolView(root, {.highlight = WhiteSprite(), .checkMark = WhiteSprite(), .cellSize = 100.0f});
        });

        GameObject& audioObject = GameObject::Create("Audio");
        audio = &audioObject.AddComponent<gamesframework::AudioManager>();
        GameObject& soundTable = GameObject::Create("Sounds");
        // The table stays inactive until its sounds, music and manager are set, so that it is
        // enabled with all of them in place.
        soundTable.SetActive(false);
        auto& sounds = soundTable.AddComponent<gamesframework::AudioDataCollection>();
        const auto beep = platform::AudioClip::Create("beep", 800, 1, 8000);
        sounds.Sounds = {{"victory", beep}, {"color_complete", beep}};
        sounds._bgm = platform::AudioClip::Create("music", 80000, 1, 8000);
        sounds.Construct(*audio);
        soundTable.SetActive(true);

        locations = &MakeAnalyticsAndLanguages(recording.logger, gameConfig);

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddRectTransform();
        canvas.AddComponent<platform::Canvas>();
        GameObject& paletteGroup = canvas.AddChild("BlockSelectionFade");
        paletteGroup.AddRectTransform();
        paletteFade = &paletteGroup.AddComponent<platform::CanvasGroup>();
        palette = &BuildColoringToolSelection(paletteGroup, {.palette = {WhiteSprite(), WhiteSprite()}, .swatch = WhiteSprite()});
        palette->Construct(*audio);
        controls = &canvas.AddChild("ControllerCanvas").AddComponent<platform::CanvasGroup>();
        replay = &canvas.AddChild("Replay").AddComponent<platform::Button>();
        cover = &canvas.AddChild("Cover").AddComponent<platform::Image>();
        cover->color = {1.0f, 1.0f, 1.0f, 0.0f};
        loading = &BuildLoadingScreen(canvas, {});

        walls = &GameObject::Create("Walls").AddComponent<WorldBoundingsAdjustment>();
        walls->_northForceField = &walls->GetGameObject().AddChild("North").GetTransform();
        walls->_eastForceField = &walls->GetGameObject().AddChild("East").GetTransform();
        anchor = &GameObject::Create("Anchor").GetTransform();
        mainCamera = &GameObject::Create("MainCamera");
        endCamera = &GameObject::Create("EndCamera");
        endCamera->SetActive(false);
        player = &GameObject::Create("Player").GetTransform();
        // Away from the drawing's spawn point, so that finding the player there later shows the
        // controller moved it.
        player->SetPosition({3.0f, 2.0f, 3.0f});
    }
    ~VoxelColoringWorld() override {
        // Members are destroyed after this body, so switching the world off here lets the
        // controller finish while `scenes`, `backButton` and the other objects given to
        // Construct() still exist.
        if (GameObject* world = GameObject::Find("VoxelWorld")) world->SetActive(false);
    }

    // The controller enabled with `drawing`; the scene's start runs on the next step.
    VoxelColoringWorldController& Enable(std::shared_ptr<const WorldData> drawing) {
        // The drawing is set through a static call before the controller exists. The object is
        // then kept inactive while its references are filled in, so that SetActive(true) enables a
        // fully wired controller.
        BaseWorldController::SetWorldData(std::move(drawing));
        GameObject& object = GameObject::Create("VoxelWorld");
        object.SetActive(false);
        auto& made = object.AddComponent<VoxelColoringWorldController>();
        made.Construct(scenes, *audio, recording.logger, backButton, *locations);
        made._terrainGenerator = &GameObject::Create("Terrain").AddComponent<FloorGenerator>();
        made._chunkPrefab = kChunkPrefab;
        made._worldTransform = &object.GetTransform();
        made._loadingScreen = loading;
        made._player = player;
        made.toolSelectionController = palette;
        made.worldBoundings = walls;
        made.worldAnchor = anchor;
        made.mainCamera = mainCamera;
        made.endCamera = endCamera;
        made.controllerCanvas = controls;
        made.blockSelectionFade = paletteFade;
        made.fadeToImage = cover;
        made.replayButton = replay;
        object.SetActive(true);
        controller = &made;
        return made;
    }
    // Steps until the game has started: the world made, counted and its palette set up.
    void StartGame() {
        // A failed ASSERT returns from this helper alone, so the calling test would still run on.
        // The two extra steps give the work that follows loading its frames before the counts and
        // the palette are read.
        ASSERT_TRUE(StepUntil([&] { return controller->WorldLoaded(); }));
        Step(2);
    }
    // What the player's tools do on a right colour: the block takes it, the listener hears it.
    void Paint(int x, BlockType colour) {
        // The numbered blocks lie at x 4 to 6 in this row. The colour is not compared with the
        // number, so the caller passes the fitting one: ColorOne for 4 and 5, ColorTwo for 6. The
        // first call changes the world and the second tells the controller, which counts by it.
        controller->GetWorld()->SetTypeAt(x, 1, 4, colour);
        controller->OnBlockChanged(colour);
    }
    // The values of `key` in the events `name` logged so far, in order.
    std::vector<std::string> Logged(const std::string& name, const std::string& key) const {
        return LoggedEventValues(*recording.destination, name, key);
    }
    bool VictoryView() const {
        // Not the opposite of PlayView(): with an alpha between 0 and 1, or only some parts
        // switched, both are false. A test therefore waits for the view it wants, not for the
        // other one to end.
        return endCamera->ActiveSelf() && !mainCamera->ActiveSelf() && !walls->GetGameObject().ActiveSelf() &&
               replay->GetGameObject().ActiveSelf() && !paletteFade->GetGameObject().ActiveSelf() && paletteFade->Alpha() == 0.0f &&
               controls->Alpha() == 0.0f;
    }
    bool PlayView() const {
        return !endCamera->ActiveSelf() && mainCamera->ActiveSelf() && walls->GetGameObject().ActiveSelf() &&
               !replay->GetGameObject().ActiveSelf() && paletteFade->GetGameObject().ActiveSelf() && paletteFade->Alpha() == 1.0f &&
               controls->Alpha() == 1.0f;
    }
    platform::StoredSettings& Store() { return engine().Settings(); }

    BackPressSceneManager scenes;
    HiddenBackButton backButton;
    gamesframework::GameConfig gameConfig;
    gamesframework::AudioManager* audio = nullptr;
    gamesframework::LocationProvider* locations = nullptr;
    VoxelColoringToolSelectionController* palette = nullptr;
    platform::CanvasGroup* paletteFade = nullptr;
    platform::CanvasGroup* controls = nullptr;
    platform::Button* replay = nullptr;
    platform::Image* cover = nullptr;
    LoadingScreenController* loading = nullptr;
    WorldBoundingsAdjustment* walls = nullptr;
    platform::Transform* anchor = nullptr;
    GameObject* mainCamera = nullptr;
    GameObject* endCamera = nullptr;
    platform::Transform* player = nullptr;
    VoxelColoringWorldController* controller = nullptr;
};

// The checks before StartGame() run without a single step, so the spawn point and the end camera
// have to be set while the controller is being enabled. The others need the loaded world.
TEST_F(VoxelColoringWorld, StartsWithTheCountsTheWallsAndTheAnchorOfTheDrawing) {
    Enable(Cat(blockList));
    EXPECT_TRUE(ChunkRenderer::IsVoxelColoring());
    EXPECT_EQ(VoxelColoringWorldController::SpawnPosition, glm::vec3(5.5f, 1.2f, 1.5f));
    EXPECT_EQ(endCamera->GetTransform().Position(), glm::vec3(12.0f, 6.0f, -8.0f));
    StartGame();
    EXPECT_EQ(controller->Counts().NumberOfBlocksOfEachNumber(), (std::vector<int>{2, 1}));
    // Three chunks of 8 blocks make the world 24 wide and deep, so its middle is at 12 in x and z.
    // World and walls are children of the anchor, so turning the anchor turns both about that
    // middle.
    EXPECT_EQ(anchor->Position(), glm::vec3(12.0f, 0.0f, 12.0f));
    EXPECT_EQ(controller->GetTransform().Parent(), anchor);
    EXPECT_EQ(walls->GetTransform().Parent(), anchor);
    EXPECT_EQ(walls->_northForceField->Position().z, 24.0f);
    EXPECT_EQ(walls->_eastForceField->Position().x, 24.0f);
    EXPECT_EQ(walls->_northForceField->LocalScale().x, 24.0f);
    EXPECT_EQ(player->Position(), glm::vec3(5.5f, 1.2f, 1.5f));
    EXPECT_TRUE(PlayView());
    EXPECT_FALSE(controller->Finished());
}

// The settings start with two sessions and 40 s, so the finish event has to add the running
// session to them: 2 + 1 = 3 sessions, and 40 s plus the time played.
TEST_F(VoxelColoringWorld, TheLastBlockLogsTheFinishThenFadesToTheSpinningVictoryView) {
    Store().SetInt(kSessionsKey, 2);
    Store().SetFloat(kTimeKey, 40.0f);
    Enable(Cat(blockList));
    StartGame();
    Paint(6, BlockType::ColorTwo);
    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(audio->SoundPlaying("color_complete")) << "another colour is still open";
    // 12 frames are 0.2 s, longer than the 0.1 s clip. Without this wait the first colour's sound
    // could still be playing when the last colour is checked for silence.
    Step(12);
    // No frame passes between this reading and the last block, so the logged total can be compared
    // as an exact string.
    const float played = controller->AnalyticsEvent()->GetTime();
    Paint(4, BlockType::ColorOne);
    Paint(5, BlockType::ColorOne);

    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Logged("ColoringFinishEvent", "levelName"), std::vector<std::string>{"cat"});
    EXPECT_EQ(Logged("ColoringFinishEvent", "NumberOfSessionToFinish"), std::vector<std::string>{"3"});
    EXPECT_EQ(Logged("ColoringFinishEvent", "TotalTimeToComplete"), std::vector<std::string>{platform::Format("{0}", 40.0f + played)});
    EXPECT_EQ(Store().GetInt(kSessionsKey), 2) << "completing stores nothing";
    EXPECT_LT(cover->color.a, 0.1f) << "the cover has started to fade in";
    EXPECT_FALSE(audio->SoundPlaying("color_complete")) << "the last colour is ticked without it";

    // Until the cover is fully in, the play view stays and "victory" waits.
    for (int frame = 0; frame < kFadeFrames * 2 && !VictoryView(); ++frame) {
        EXPECT_TRUE(PlayView());
        EXPECT_FALSE(audio->SoundPlaying("victory"));
        Step();
    }
    ASSERT_TRUE(VictoryView());
    EXPECT_GT(cover->color.a, 0.9f) << "the cover starts to fade out in the frame of the switch";
    EXPECT_TRUE(audio->SoundPlaying("victory"));
    EXPECT_TRUE(StepUntil([&] { return cover->color.a == 0.0f; }));
    const glm::quat before = anchor->Rotation();
    Step(30);
    // The later rotation times the inverse of the earlier one is the turn made in between. 30
    // frames are 0.5 s, and 35 * 0.5 = 17.5 degrees. One frame turns about 0.58 degrees, more than
    // the tolerance, so a frame too many or too few fails.
    EXPECT_NEAR(glm::degrees(glm::angle(anchor->Rotation() * glm::inverse(before))), 17.5f, 0.5f) << "35 degrees a second";
    EXPECT_FALSE(controller->Finished()) << "completing in play leaves the visit counted";
}

TEST_F(VoxelColoringWorld, AReplayRestoresTheDrawingItsCountsAndItsPaletteAndClearsTheStoredCounters) {
    Enable(Cat(blockList));
    StartGame();
    Paint(4, BlockType::ColorOne);
    Paint(5, BlockType::ColorOne);
    Paint(6, BlockType::ColorTwo);
    // 44 frames cover both fades and 30 more let the anchor spin, so the replay has a rotation to
    // undo.
    Step(kFadeFrames * 2 + 30);
    ASSERT_TRUE(VictoryView());
    Store().SetInt(kSessionsKey, 5);

    replay->OnClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return PlayView(); }));
    EXPECT_GT(cover->color.a, 0.9f) << "the views switch behind the cover";
    EXPECT_EQ(controller->Counts().NumberOfBlocksOfEachNumber(), (std::vector<int>{2, 1}));
    EXPECT_EQ(controller->GetWorld()->TypeAt(4, 1, 4), BlockType::One);
    EXPECT_EQ(controller->GetWorld()->TypeAt(6, 1, 4), BlockType::Two);
    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{false, false}));
    EXPECT_EQ(anchor->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The default of -1 tells a stored 0 from a missing key, and the 5 set before the replay shows
    // that the 0 was written by it.
    EXPECT_EQ(Store().GetInt(kSessionsKey, -1), 0);
    EXPECT_EQ(Store().GetFloat(kTimeKey, -1.0f), 0.0f);
    EXPECT_TRUE(StepUntil([&] { return cover->color.a == 0.0f; }));
    EXPECT_EQ(anchor->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the spin stopped";

    Step(150);
    const float replayedAt = controller->StoredCounters().ReplayTime();
    EXPECT_GT(replayedAt, 0.0f);
    // Both times are read before the object goes inactive, since that is what stores the stretch.
    // The session count then rises from the reset 0 to 1, and the time before the replay is taken
    // off.
    const float sessionTime = controller->AnalyticsEvent()->GetTime();
    controller->GetGameObject().SetActive(false);
    EXPECT_EQ(Store().GetInt(kSessionsKey), 1);
    EXPECT_EQ(Store().GetFloat(kTimeKey), sessionTime - replayedAt) << "only the time since the replay";
    EXPECT_EQ(Logged("VoxelColoringGameSession", "numberOfReplays"), std::vector<std::string>{"1"});
}

// A pause closes a stretch of play: it raises the session count by one, adds the stretch's time
// and logs one session event. Resuming opens the next stretch, so ending the scene while paused
// leaves nothing more to store or log.
TEST_F(VoxelColoringWorld, EachStretchOfPlayIsStoredAndLoggedOnceAcrossPausesAndTheEnd) {
    Enable(Cat(blockList));
    StartGame();
    Step(150);
    engine().SetPaused(true);
    EXPECT_EQ(Store().GetInt(kSessionsKey), 1);
    const float first = Store().GetFloat(kTimeKey);
    EXPECT_GE(first, 3.0f);  // the second of loading and 2.5 s of play, whole seconds

    engine().SetPaused(false);
    Step(200);  // 3.3 s
    engine().SetPaused(true);
    EXPECT_EQ(Store().GetInt(kSessionsKey), 2);
    // 200 frames are about 3.33 s, of which the whole 3 are added.
    EXPECT_EQ(Store().GetFloat(kTimeKey), first + 3.0f);

    controller->GetGameObject().SetActive(false);  // the scene ends while paused
    EXPECT_EQ(Store().GetInt(kSessionsKey), 2) << "the stretch was stored at the pause";
    EXPECT_EQ(Store().GetFloat(kTimeKey), first + 3.0f);
    // Two pauses give two events and the end adds none. The first names the level by its world id,
    // the second by its drawing id.
    EXPECT_EQ(Logged("VoxelColoringGameSession", "levelName"), (std::vector<std::string>{"ColoringCat", "cat"}));
    EXPECT_EQ(Logged("VoxelColoringGameSession", "loadingTime").back(), "0");
    EXPECT_EQ(Logged("VoxelColoringGameSession", "startedComplete"), (std::vector<std::string>{"False", "False"}));
    // Both are static in ChunkRenderer, so values left behind would reach worlds made later in the
    // same process.
    EXPECT_FALSE(ChunkRenderer::IsVoxelColoring());
    EXPECT_EQ(ChunkRenderer::ColoringConfiguration(), nullptr);
}

// With nothing left to colour, the end state is there as soon as the game has started: no fade, no
// sound and no finish event. Finished() is true here, unlike after completing in play.
TEST_F(VoxelColoringWorld, ADrawingFoundCompleteOpensInTheVictoryViewWithoutSoundAndCountsNothing) {
    Enable(Cat(blockList, true));
    StartGame();
    EXPECT_TRUE(VictoryView());
    EXPECT_EQ(cover->color.a, 0.0f);
    EXPECT_TRUE(controller->Finished());
    EXPECT_FALSE(audio->SoundPlaying("victory"));
    EXPECT_FALSE(audio->SoundPlaying("color_complete"));
    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(Logged("ColoringFinishEvent", "levelName").empty());
    // The pause and the end after resuming each log a session event, yet neither stores a counter:
    // the key is absent, not merely 0.
    engine().SetPaused(true);
    engine().SetPaused(false);
    controller->GetGameObject().SetActive(false);
    EXPECT_FALSE(Store().HasKey(kSessionsKey));
    EXPECT_EQ(Logged("VoxelColoringGameSession", "startedComplete"), (std::vector<std::string>{"True", "True"}));
}

}  // namespace
}  // namespace games::voxel::testing
