/*
 * Runs a painter world controller through engine frames and checks the scene, the palette, the
 * stored sessions and the logged events around it. The fixture's constructor registers prefabs and
 * builds services, drawing and generator; a test may then change the drawing, the cells or the
 * stored settings before Enable builds the scene and switches the controller on. StartGame steps
 * until the world is loaded, and Tap sends touches through the skills object, so painting follows
 * the same callbacks as a touch. Checks then alternate with timed steps, because the victory view,
 * the cover and the touch switch-off happen at different moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "VoxelAnalyticsSupport.h"
#include "VoxelRendererSupport.h"
#include "VoxelWorldSceneSupport.h"
#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/worlds/VoxelPainterWorldController.h"
#include "gamesframework/analytics/AnalyticsManager.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/localization/LocationProvider.h"
#include "gamesframework/sceneflow/GameConfig.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;

constexpr const char* kChunkPrefab = "PainterTestChunk";
// The tests tell the painting view from the victory view by exact camera position, so this and
// kVictoryPosition must stay different.
const glm::vec3 kSpawn{0.0f, 3.0f, -12.0f};
const glm::vec3 kVictoryPosition{0.0f, 6.0f, -14.0f};
const glm::vec3 kVictoryRotation{15.0f, 0.0f, 0.0f};
// The turn has to be clearly larger than the 5 degree tolerance used later; otherwise a model that
// was not turned back upright would pass that check.
const glm::vec3 kWorldRotation{0.0f, 20.0f, 0.0f};
// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kUnturned(1.0f, 0.0f, 0.0f, 0.0f);
// The stored sessions of the drawing "Duck".
constexpr const char* kSessionsKey = "NumberOfSessionsOfPainterPlayedDuck";

// After a frame, air with the cells it was given.
class ModelGenerator : public TerrainGenerator {
public:
    // A coroutine: nothing is written until the frame after it starts, so loading spans frames,
    // and cells may still be changed up to that point.
    platform::Routine CreateWorldFromSeed(World& world) override {
        co_await platform::NextFrame();
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
                for (int x = 0; x < world.WorldVisibleSizeX(); ++x) world.SetTypeAt(x, y, z, BlockType::Air);
            }
        }
        // Written after the air fill, which would erase them otherwise. A position listed twice
        // ends with its last type, as the entries are applied in order.
        for (const auto& [cell, type] : cells) world.SetTypeAt(cell.x, cell.y, cell.z, type);
    }
    std::vector<std::pair<Vector3i, BlockType>> cells;
};

// The painter's scene as its recipe lays it out, on a drawing "Duck" of one chunk: two blocks of
// number 1 and one of number 2 in a row facing the camera, made by a generator; the sounds of the
// game in the table and the analytics manager logging through the recording logger.
class PainterWorldTest : public RendererTest {
protected:
    // The drawing is made here but handed to the world only in Enable, so a test can replace it
    // first.
    PainterWorldTest() {
        engine().Device().screenWidth = 640;
        engine().Device().screenHeight = 480;
        VoxelPrefabs::Register(engine());
        engine().Prefabs().Register(kChunkPrefab, [](GameObject& root) { root.AddComponent<ChunkObject>(); });
        engine().Prefabs().Register(kColoringToolViewPrefab, [](GameObject& root) { BuildColoringToolView(root, {}); });
        MakeServices();
        drawing = MakeDrawing({1, 1, 1});
        generator = &GameObject::Create("Terrain").AddComponent<ModelGenerator>();
        generator->cells = {{{3, 1, 3}, BlockType::One}, {{4, 1, 3}, BlockType::One}, {{5, 1, 3}, BlockType::Two}};
    }
    // The controller was constructed with members of this fixture, and those are destroyed before
    // the base class. Switching it off in the destructor body lets it end its session while they
    // still exist. The lookup gives null for a test that did not enable a world.
    ~PainterWorldTest() override {
        if (GameObject* world = GameObject::Find("VoxelWorld")) world->SetActive(false);
    }

    void MakeServices() {
        audio = &GameObject::Create("Audio").AddComponent<gamesframework::AudioManager>();
        GameObject& soundsObject = GameObject::Create("Sounds");
        // Kept inactive until the sound list is filled and Construct has run, so the component
        // first becomes active with both in place.
        soundsObject.SetActive(false);
        auto& sounds = soundsObject.AddComponent<gamesframework::AudioDataCollection>();
        // The tests ask for "color_complete" and "victory" by these ids; a renamed id would make
        // their checks that no sound plays pass for the wrong reason.
        for (const char* id : {"change_block", "wrong_color", "color_complete", "victory"})
            sounds.Sounds.emplace_back(id, platform::AudioClip::Create(id, 3000, 1, 1000));
        sounds.Construct(*audio);
        soundsObject.SetActive(true);
        audio->_sharedAudioDataCollection = &sounds;
        locations = &MakeAnalyticsAndLanguages(recording.logger, gameConfig);
    }

    // The size is in chunks. The drawing is only returned, so the caller decides when it becomes
    // the world's data.
    std::shared_ptr<VoxelColoringColorNumberData> MakeDrawing(Vector3i chunks) const {
        auto made = std::make_shared<VoxelColoringColorNumberData>();
        made->_worldId = "PainterDuck";
        made->_drawingID = "Duck";
        made->_isVoxelPainter = true;
        made->_blockBaseListAsset = blockList;
        made->_worldSize = chunks;
        // Keyed by block number, starting at 1, while the counts and the palette's ended flags are
        // compared as lists starting at index 0: number 1 is their first element.
        made->_colorNumberConfiguration = {{1, {1.0f, 0.85f, 0.1f, 1.0f}}, {2, {1.0f, 0.5f, 0.1f, 1.0f}}};
        made->_spawnPosition = kSpawn;
        made->_victoryCameraPosition = kVictoryPosition;
        made->_victoryCameraRotation = kVictoryRotation;
        // A chunk is 8 blocks wide, as the floor test's 24 for three chunks shows, so -4 in x and
        // z centres a one-chunk model on its parent.
        made->_modelPivot = {-4.0f, 0.0f, -4.0f};
        made->_pinchMinimumPoint = {0.0f, 0.0f, -40.0f};
        made->_pinchMaximumPoint = {0.0f, 0.0f, -6.0f};
        return made;
    }

    // The scene's objects, then the controller enabled; its start runs on the next step.
    VoxelPainterWorldController& Enable() {
        // Published before the controller becomes active, since the drawing reaches it through
        // this shared data and not through a field set below.
        BaseWorldController::SetWorldData(drawing);
        camera = &GameObject::Create("Camera").AddComponent<platform::Camera>();
        camera->farClipPlane = 300.0f;
        worldParent = &GameObject::Create("WorldParent").GetTransform();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddRectTransform();
        canvas.AddComponent<platform::Canvas>();
        touchArea = &canvas.AddChild("TouchArea").AddComponent<VoxelPainterInputEvents>();
        palette = &BuildColoringToolSelection(canvas, {});
        fade = &canvas.AddChild("Fade").AddComponent<platform::Image>();
        // Starts fully transparent, so a later alpha above one half can come only from the cover.
        fade->color = {1.0f, 1.0f, 1.0f, 0.0f};
        replay = &canvas.AddChild("Replay").AddComponent<platform::Button>();
        floor = &GameObject::Create("BlackFloor").GetTransform();

        GameObject& object = GameObject::Create("VoxelWorld");
        // An active object would let the component wake up on AddComponent, before Construct and
        // the field assignments below. It is switched on only once the character is assigned too.
        object.SetActive(false);
        auto& made = object.AddComponent<VoxelPainterWorldController>();
        made.Construct(scenes, *audio, recording.logger, backButton, *locations);
        made._terrainGenerator = generator;
        made._chunkPrefab = kChunkPrefab;
        made._worldTransform = &object.GetTransform();
        made.worldParent = worldParent;
        made.worldRotation = kWorldRotation;
        made.gameCamera = camera;
        made.toolSelection = palette;
        made.blockSelectionFade = &palette->GetGameObject().AddComponent<platform::CanvasGroup>();
        // The controller gets the touch area's whole object, which is why the tests read that
        // object's active flag to see whether touches are on.
        made.voxelInput = &touchArea->GetGameObject();
        made.blackFloor = floor;
        made.fadeToImage = fade;
        made.replayButton = replay;

        GameObject& player = GameObject::Create("Painter");
        skills = &player.AddComponent<VoxelPainterCharacterSkills>();
        skills->Construct(*audio);
        skills->_faceMarker = &platform::Instantiate(VoxelPrefabs::kFaceMarker);
        // The skills work on the controller's own object, the node whose local space holds the
        // blocks, while the turn is applied to worldParent above it.
        skills->_arkitWorld = &object.GetTransform();
        skills->_voxelInputEvents = touchArea;
        skills->_toolSelectionController = palette;
        skills->_worldParent = worldParent;
        skills->_gameCamera = camera;
        made.character = skills;
        controller = &made;
        object.SetActive(true);
        return made;
    }
    // A loaded world is not enough: the colour counts must be there as well before a test may tap
    // or compare them. The three further steps let the frames after loading settle.
    void StartGame() {
        ASSERT_TRUE(StepUntil([&] { return controller->WorldLoaded() && controller->Counts().ColourCount() > 0; }));
        Step(3);
    }

    // A tap on the block's face towards the camera, as the touch area reports it.
    void Tap(Vector3i cell) {
        // The centre of the face at the block's low z side, the one towards the camera: x and y
        // get half a block, z none. Cell (3, 1, 3) gives (3.5, 1.5, 3), which the pivot moves to
        // (-0.5, 1.5, -1) under the parent before the parent's turn applies.
        const glm::vec3 face = glm::vec3(cell.x + 0.5f, cell.y + 0.5f, cell.z);
        // The conversion to two components drops the depth and keeps the screen position.
        const glm::vec2 point(camera->WorldToScreenPoint(controller->GetTransform().TransformPoint(face)));
        // The long press sees the same touch as the tap, so its Begin comes before the tap and its
        // Failed and End after it. Keep this order when changing the helper.
        skills->LongPressCallback(VoxelPainterCharacterSkills::LongPressState::Begin, point);
        skills->OnTapCallback(point);
        skills->LongPressCallback(VoxelPainterCharacterSkills::LongPressState::Failed, point);
        skills->LongPressCallback(VoxelPainterCharacterSkills::LongPressState::End, point);
    }
    // Both blocks of number 1 come before the one of number 2, and nothing here picks a colour in
    // between: the change to number 2 is left to the code under test. No frame passes between the
    // taps.
    void PaintAll() {
        for (const Vector3i cell : {Vector3i(3, 1, 3), Vector3i(4, 1, 3), Vector3i(5, 1, 3)}) Tap(cell);
    }
    // Steps `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    BlockType TypeAt(Vector3i cell) const { return (*controller->GetWorld())(cell).Type(); }

    // The values of `key` in the events `name` logged so far, in order.
    std::vector<std::string> Logged(const std::string& name, const std::string& key) const {
        return LoggedEventValues(*recording.destination, name, key);
    }
    // The angle of the rotation leading from a to b. Normalizing matters because glm::angle
    // expects a unit quaternion and the product carries rounding error.
    static float DegreesBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
    static platform::StoredSettings& Store() { return platform::Engine::Current().Settings(); }

    BackPressSceneManager scenes;
    HiddenBackButton backButton;
    gamesframework::GameConfig gameConfig;
    gamesframework::AudioManager* audio = nullptr;
    gamesframework::LocationProvider* locations = nullptr;
    std::shared_ptr<VoxelColoringColorNumberData> drawing;
    ModelGenerator* generator = nullptr;
    // The pointers from here to the controller are null until Enable. They own nothing; the
    // objects belong to the scene.
    platform::Camera* camera = nullptr;
    platform::Transform* worldParent = nullptr;
    platform::Transform* floor = nullptr;
    VoxelPainterInputEvents* touchArea = nullptr;
    VoxelColoringToolSelectionController* palette = nullptr;
    platform::Image* fade = nullptr;
    platform::Button* replay = nullptr;
    VoxelPainterCharacterSkills* skills = nullptr;
    VoxelPainterWorldController* controller = nullptr;
};

TEST_F(PainterWorldTest, TheModelStandsUnderTheTurningNodeBeforeTheCameraWithTheFloorUnderIt) {
    Enable();
    StartGame();
    // The controller and the floor were both created without a parent, and the camera at the
    // origin, so these relations are the controller's own work.
    EXPECT_EQ(controller->GetTransform().Parent(), worldParent);
    EXPECT_EQ(controller->GetTransform().LocalPosition(), drawing->ModelPivot());
    EXPECT_LT(DegreesBetween(worldParent->Rotation(), glm::quat(glm::radians(kWorldRotation))), 0.01f);
    EXPECT_EQ(camera->GetTransform().Position(), kSpawn);
    EXPECT_EQ(floor->Parent(), worldParent);
    EXPECT_EQ(controller->Counts().NumberOfBlocksOfEachNumber(), (std::vector<int>{2, 1}));
    EXPECT_EQ(platform::EngineServices::Current().Quality().AntiAliasing(), VoxelPainterWorldController::AntiAliasing);
}

TEST_F(PainterWorldTest, TheFloorOfAThreeByTwoByFiveDrawingSpansItFromItsHalfWayChunks) {
    drawing = MakeDrawing({3, 2, 5});
    // With the pivot at zero, the chunk offsets alone account for the expected position.
    drawing->_modelPivot = glm::vec3(0.0f);
    Enable();
    StartGame();
    // Chunks are 8 blocks wide: 3 * 8 = 24 across and 5 * 8 = 40 deep, the depth being in the
    // scale's y. The height of 2 chunks plays no part. The position uses whole halves: 3 / 2 = 1
    // chunk gives 8, and 5 / 2 = 2 chunks give 16.
    EXPECT_EQ(floor->LocalScale(), glm::vec3(24.0f, 40.0f, 1.0f));
    EXPECT_EQ(floor->LocalPosition(), glm::vec3(8.0f, 0.0f, 16.0f));
}

TEST_F(PainterWorldTest, TheLastBlockLogsTheFinishThenTheCoverBringsTheSpinningVictoryViewAndTouchesStopASecondLater) {
    Store().SetInt(kSessionsKey, 2);
    Enable();
    StartGame();
    PaintAll();
    // No frame has passed since the last tap, so the colour, the finish event and the ended flags
    // must be in place when the tap returns. The event reports 3 sessions: the 2 stored and the
    // one being played.
    EXPECT_EQ(TypeAt({5, 1, 3}), BlockType::ColorTwo);
    EXPECT_EQ(Logged("PainterFinishEvent", "NumberOfSessionToFinish"), std::vector<std::string>{"3"});
    EXPECT_EQ(Logged("PainterFinishEvent", "levelName"), std::vector<std::string>{"Duck"});
    EXPECT_FALSE(audio->SoundPlaying("color_complete")) << "no colour is left open";
    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{true, true}));
    EXPECT_EQ(camera->GetTransform().Position(), kSpawn) << "the view changes under the cover";
    EXPECT_FALSE(audio->SoundPlaying("victory"));

    // The victory view appears somewhere in these 0.4 seconds, so the switch-off a second later
    // falls between 1.0 and 1.4 seconds after the last tap. That is why touches are still on at
    // 0.8 and off at 1.4.
    StepSeconds(0.4f);
    EXPECT_GT(fade->color.a, 0.5f);
    EXPECT_EQ(camera->GetTransform().Position(), kVictoryPosition);
    EXPECT_TRUE(audio->SoundPlaying("victory"));
    EXPECT_TRUE(replay->GetGameObject().ActiveSelf());
    EXPECT_TRUE(touchArea->GetGameObject().ActiveSelf());
    const glm::quat turned = worldParent->Rotation();
    EXPECT_LT(DegreesBetween(turned, kUnturned), 5.0f) << "turned back upright, then spinning";
    // The up axis stays vertical, so the spin is about that axis and adds no tilt.
    EXPECT_LT(glm::distance(worldParent->Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1e-4f);

    StepSeconds(0.4f);
    EXPECT_EQ(fade->color.a, 0.0f);
    EXPECT_GT(DegreesBetween(turned, worldParent->Rotation()), 5.0f);
    EXPECT_TRUE(touchArea->GetGameObject().ActiveSelf()) << "a second after the victory view, not at once";
    StepSeconds(0.6f);
    EXPECT_FALSE(touchArea->GetGameObject().ActiveSelf());
}

TEST_F(PainterWorldTest, AReplayTurnsEveryColourBlockBackIntoItsNumberAndTouchesComeBackAtOnce) {
    // It sits above (4, 1, 3) and leaves the three front faces free for taps. The counts exclude
    // it at first, giving {2, 1}, but the replay turns it back as well, giving {3, 1}.
    generator->cells.push_back({{4, 2, 3}, BlockType::ColorOne});  // coloured in the drawing itself
    Store().SetInt(kSessionsKey, 2);
    Enable();
    StartGame();
    EXPECT_EQ(controller->Counts().NumberOfBlocksOfEachNumber(), (std::vector<int>{2, 1}));
    PaintAll();
    StepSeconds(0.5f);
    replay->OnClick().Invoke();  // within a second of the victory view
    // Two seconds have now passed since the last tap, beyond the latest moment of the switch-off
    // at 1.4, so a timer left running would have acted by now.
    StepSeconds(1.5f);
    for (const Vector3i cell : {Vector3i(3, 1, 3), Vector3i(4, 1, 3), Vector3i(4, 2, 3)}) EXPECT_EQ(TypeAt(cell), BlockType::One);
    EXPECT_EQ(TypeAt({5, 1, 3}), BlockType::Two);
    EXPECT_EQ(controller->Counts().NumberOfBlocksOfEachNumber(), (std::vector<int>{3, 1}));
    EXPECT_EQ(palette->ColorEnded(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(touchArea->GetGameObject().ActiveSelf()) << "the pending switch-off was cancelled";
    EXPECT_FALSE(replay->GetGameObject().ActiveSelf());
    EXPECT_EQ(camera->GetTransform().Position(), kSpawn);
    EXPECT_EQ(camera->GetTransform().Rotation(), kUnturned);
    EXPECT_LT(DegreesBetween(worldParent->Rotation(), kUnturned), 1e-3f) << "unturned, and no longer spinning";
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(Store().GetInt(kSessionsKey, -1), 0);
    // The session event with its replay count is read after the controller is switched off, since
    // that ends the session.
    controller->GetGameObject().SetActive(false);
    EXPECT_EQ(Logged("VoxelPainterGameSession", "numberOfReplays"), std::vector<std::string>{"1"});
}

TEST_F(PainterWorldTest, ADrawingOpenedCompleteShowsTheVictoryViewAtItsRotationWithoutSoundOrFinishEvent) {
    // No numbered block is left, yet StartGame still has to pass, so the colour count it waits for
    // cannot be a count of open blocks.
    generator->cells = {{{3, 1, 3}, BlockType::ColorOne}, {{5, 1, 3}, BlockType::ColorTwo}};
    Enable();
    StartGame();
    EXPECT_TRUE(controller->Finished());
    EXPECT_EQ(camera->GetTransform().Position(), kVictoryPosition);
    EXPECT_TRUE(replay->GetGameObject().ActiveSelf());
    EXPECT_FALSE(audio->SoundPlaying("victory"));
    EXPECT_TRUE(Logged("PainterFinishEvent", "levelName").empty());
    // With a turn about y alone this is still (0, 1, 0); deriving it from the constant keeps the
    // check valid if the rotation gains a tilt.
    const glm::vec3 up = glm::quat(glm::radians(kWorldRotation)) * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::quat before = worldParent->Rotation();
    StepSeconds(0.5f);
    EXPECT_GT(DegreesBetween(before, worldParent->Rotation()), 5.0f) << "spinning";
    EXPECT_LT(glm::distance(worldParent->Up(), up), 1e-4f);
}

TEST_F(PainterWorldTest, APauseThenTheSceneEndCountOneSessionAndTheMesherForgetsTheDrawing) {
    Enable();
    StartGame();
    Tap({3, 1, 3});
    // The pause already logs and stores the session, so switching off right after it must not do
    // so again: the stored count goes from missing to 1, not 2.
    controller->OnApplicationPause(true);
    controller->GetGameObject().SetActive(false);
    EXPECT_EQ(Store().GetInt(kSessionsKey, -1), 1);
    EXPECT_EQ(Logged("VoxelPainterGameSession", "ColorOneChanged"), std::vector<std::string>{"1"}) << "logged once, at the pause";
    // This state is static in the mesher and outlives the controller, so it has to be cleared or
    // the next world would be meshed as a colouring.
    EXPECT_FALSE(ChunkRenderer::IsVoxelColoring());
    EXPECT_EQ(ChunkRenderer::ColoringConfiguration(), nullptr);
}

}  // namespace
}  // namespace games::voxel::testing
