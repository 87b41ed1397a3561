/*
 * Drives VoxelPainterCharacterSkills through its callbacks, as the touch area would, on a small
 * numbered model seen by a real camera and hit by real rays. The first fixture builds the world,
 * sounds, palette and painter in the order they depend on each other, and its tests cover picking,
 * painting, long presses and turning. A derived fixture straightens the model and fixes the frame
 * time, because zoom and pan steps scale with it. Tests find their touch points by projecting
 * block faces to the screen, so they follow the model's turn and scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "VoxelRendererSupport.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/scenes/ObjectBuilder.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;
using LongPressState = VoxelPainterCharacterSkills::LongPressState;

// The layer of both limit spheres, and the one whose hits can move the camera when a zoom step is
// refused.
constexpr int kZoomLayer = 18;
const platform::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
// The colour of number 2, which the face marker shows as a hint when the chosen colour is wrong
// for the block.
const platform::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// Writes each paint it hears as the block type's number.
class PaintJournal : public IBlockListener {
public:
    // Painting changes the type of a block in place, so creation and removal are left out of the
    // journal.
    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    void OnBlockChanged(BlockType type) override { heard.push_back(static_cast<int>(type)); }
    std::vector<int> heard;
};

// A palette whose selection the test sets, without the strip's parts.
class ChosenPalette : public ToolSelectionController {
public:
    // Empty overrides keep the base class from starting up, since the fixture supplies no palette
    // parts for it.
    void Awake() override {}
    void Start() override {}
    // Keeps a pointer to the view, so the view has to outlive its selection.
    void Choose(ToolView& view) { currentSelectedToolView_ = &view; }
};

// The degrees between two rotations.
float DegreesBetween(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

// A 4 x 4 x 4 model of numbered blocks from (2, 0, 2) (number 1 below y = 2, number 2 above) under a
// model node of scale 0.5, centred on its turning node, whose turning node stands at the origin, turned by (20, 30, 0); one chunk object
// under the model node; a camera 20 units in front of it; the painter's skills with a palette choosing colour 1, the face marker, two limit
// spheres on layer 18 and a listener; "change_block" and "wrong_color" in the sound table.
class PainterSkillsTest : public RendererTest {
protected:
    // Builds from the inside out: the world data is set and the sounds exist before the painter is
    // made, and the painter is wired before it wakes. The screen size matters to the tests, as 640
    // x 480 puts the middle at (320, 240).
    PainterSkillsTest() {
        engine().Device().screenWidth = 640;
        engine().Device().screenHeight = 480;
        VoxelPrefabs::Register(engine());
        drawing = std::make_shared<VoxelColoringColorNumberData>();
        drawing->_blockBaseListAsset = blockList;
        drawing->_isVoxelPainter = true;
        drawing->_colorNumberConfiguration = {{1, kRed}, {2, kBlue}};
        // The minimum point is the far one. It stands for the smallest zoom, so it gives the
        // maximum distance, and the maximum point gives the minimum distance.
        drawing->_pinchMinimumPoint = {0.0f, 0.0f, -100.0f};
        drawing->_pinchMaximumPoint = {0.0f, 0.0f, -10.0f};
        BaseWorldController::SetWorldData(drawing);

        MakeSounds();
        world = AirWorld({1, 1, 1}, Block::MaxLight);
        // The upper corner is exclusive: this fills y = 0 and 1, and the next call y = 2 and 3.
        Fill(*world, {2, 0, 2}, {6, 2, 6}, BlockType::One, Block::MaxLight);
        Fill(*world, {2, 2, 2}, {6, 4, 6}, BlockType::Two, Block::MaxLight);

        worldParent = &GameObject::Create("WorldParent").GetTransform();
        GameObject& model = GameObject::Create("Model");
        model.GetTransform().SetParent(worldParent, false);
        model.GetTransform().SetLocalScale(glm::vec3(0.5f));
        // The blocks span 2 to 6, 0 to 4 and 2 to 6, so their middle is (4, 2, 4). Scaled by 0.5
        // that is (2, 1, 2), and this offset brings it to the turning node's origin, so turning
        // does not swing the model sideways.
        model.GetTransform().SetLocalPosition({-2.0f, -1.0f, -2.0f});
        arkitWorld = &model.GetTransform();
        GameObject& chunk = model.AddChild("Chunk");
        world->CreateChunkMesh(0, 0, 0, chunk.AddComponent<ChunkObject>());
        worldParent->SetEulerAngles({20.0f, 30.0f, 0.0f});

        camera = &GameObject::Create("Camera").AddComponent<platform::Camera>();
        camera->farClipPlane = 300.0f;
        camera->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});

        events = &GameObject::Create("TouchArea").AddComponent<VoxelPainterInputEvents>();
        palette = &GameObject::Create("Palette").AddComponent<ChosenPalette>();
        GameObject& entry = GameObject::Create("ColorOne");
        // Stays inactive: the view serves here as the holder of the chosen block type.
        entry.SetActive(false);
        colorOne = &entry.AddComponent<ToolView>();
        colorOne->SetBlockType(BlockType::ColorOne);
        palette->Choose(*colorOne);

        GameObject& player = GameObject::Create("Painter");
        // Inactive until every field and the listener are set, so the component does not wake half
        // wired.
        player.SetActive(false);
        skills = &player.AddComponent<VoxelPainterCharacterSkills>();
        skills->Construct(*audio);
        skills->_faceMarker = &platform::Instantiate(VoxelPrefabs::kFaceMarker);
        skills->_arkitWorld = arkitWorld;
        skills->_voxelInputEvents = events;
        skills->_toolSelectionController = palette;
        skills->_worldParent = worldParent;
        skills->_gameCamera = camera;
        skills->_minimumCollider = &LimitSphere("MinimumSphere");
        skills->_maximumCollider = &LimitSphere("MaximumSphere");
        skills->RegisterBlockListener(journal);
        player.SetActive(true);
        // Comes last because it works out the limit distances from the pinch points and the
        // model's position, and sets the radii of the spheres assigned above.
        skills->Init(*world);
        Step();
    }

    // Has to run before the painter is built, which takes the audio manager in Construct. The
    // collection is filled and given its manager while inactive, and is switched on after that.
    void MakeSounds() {
        audio = &GameObject::Create("Audio").AddComponent<gamesframework::AudioManager>();
        GameObject& soundsObject = GameObject::Create("Sounds");
        soundsObject.SetActive(false);
        auto& sounds = soundsObject.AddComponent<gamesframework::AudioDataCollection>();
        for (const char* id : {"change_block", "wrong_color"}) sounds.Sounds.emplace_back(id, platform::AudioClip::Create(id, 50, 1, 1000));
        sounds.Construct(*audio);
        soundsObject.SetActive(true);
        audio->_sharedAudioDataCollection = &sounds;
    }

    // The radius is left alone here, as the painter's Init sets it.
    static platform::SphereCollider& LimitSphere(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.SetLayer(kZoomLayer);
        return object.AddComponent<platform::SphereCollider>();
    }

    // The screen point of the centre of a cell's face, the face given by its outward normal in the
    // model's frame.
    glm::vec2 FaceOf(Vector3i cell, glm::vec3 normal) const {
        // For cell (3, 1, 2) and normal (0, 0, -1) the middle of the block is (3.5, 1.5, 2.5) and
        // that of its face (3.5, 1.5, 2). TransformPoint then adds the scale, offset and turn. The
        // face has to look towards the camera, or the ray through this point meets another block
        // first.
        const glm::vec3 centre = glm::vec3(cell.x, cell.y, cell.z) + glm::vec3(0.5f) + normal * 0.5f;
        return glm::vec2(camera->WorldToScreenPoint(arkitWorld->TransformPoint(centre)));
    }
    // A tap as the touch area reports it: the press begins, the tap, then the press fails and ends.
    void Tap(glm::vec2 point) {
        skills->LongPressCallback(LongPressState::Begin, point);
        skills->OnTapCallback(point);
        skills->LongPressCallback(LongPressState::Failed, point);
        skills->LongPressCallback(LongPressState::End, point);
    }
    BlockType TypeAt(Vector3i cell) { return (*world)(cell).Type(); }
    // Read from the marker's material: the hinted colour after a wrong tap, opaque white after a
    // right one, and alpha 0 when the tap did nothing.
    platform::Color MarkerColor() const { return skills->FaceMarkerMaterial()->GetColor(VoxelPainterCharacterSkills::kMarkerColor); }
    bool Playing(const char* id) const { return audio->SoundPlaying(id); }

    // Kept by the fixture so that tests can move the pinch points; such a change takes effect at
    // the next Init.
    std::shared_ptr<VoxelColoringColorNumberData> drawing;
    // The painter works on this world by reference, so the fixture keeps it alive. The raw
    // pointers below belong to objects of the scene.
    std::unique_ptr<World> world;
    platform::Transform* worldParent = nullptr;
    platform::Transform* arkitWorld = nullptr;
    platform::Camera* camera = nullptr;
    VoxelPainterInputEvents* events = nullptr;
    ChosenPalette* palette = nullptr;
    ToolView* colorOne = nullptr;
    gamesframework::AudioManager* audio = nullptr;
    VoxelPainterCharacterSkills* skills = nullptr;
    PaintJournal journal;
};

// With false GetBlock gives the block that was hit, and with true the cell on the outer side of
// the touched face. For cell (5, 1, 4) and normal (1, 0, 0) that is (6, 1, 4), which is air beside
// the model.
TEST_F(PainterSkillsTest, PicksTheFaceTouchedOnTheTurnedScaledModel) {
    struct Case {
        const char* name;
        Vector3i cell;
        glm::vec3 normal;
    };
    const std::vector<Case> cases = {
        {"front face, lower corner", {2, 0, 2}, {0.0f, 0.0f, -1.0f}},
        {"front face, upper row", {4, 3, 2}, {0.0f, 0.0f, -1.0f}},
        {"right side", {5, 1, 4}, {1.0f, 0.0f, 0.0f}},
        {"right side at the back", {5, 2, 5}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RaycastHit hit;
        const Block* block = skills->GetBlock(hit, FaceOf(c.cell, c.normal), false);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->WorldPosition(), c.cell);
        const Vector3i front(glm::vec3(c.cell.x, c.cell.y, c.cell.z) + c.normal);
        EXPECT_EQ(skills->GetBlock(hit, FaceOf(c.cell, c.normal), true)->WorldPosition(), front);
    }
}

// Colour 1 is chosen throughout. On number 1 the block takes the colour, the listener hears 144,
// which is ColorOne as an integer, and the marker turns white. On number 2 the block and listener
// are left alone and the marker shows that number's own colour. A block already painted gives no
// sound, no event and a marker with alpha 0.
TEST_F(PainterSkillsTest, ThePaintRuleRightWrongOrNeither) {
    struct Case {
        const char* name;
        Vector3i cell;
        BlockType before;
        BlockType after;
        std::vector<int> heard;
        const char* sound;  // null: silent
        platform::Color marker;
    };
    const std::vector<Case> cases = {
        {"right colour on number 1", {3, 1, 2}, BlockType::One, BlockType::ColorOne, {144}, "change_block", {1, 1, 1, 1}},
        {"wrong colour on number 2 hints blue", {3, 2, 2}, BlockType::Two, BlockType::Two, {}, "wrong_color", kBlue},
        {"an already painted block is neither", {4, 0, 2}, BlockType::ColorOne, BlockType::ColorOne, {}, nullptr, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the cell into its starting state whatever the earlier cases did. The journal and
        // the sounds carry over between cases as well, so both are emptied before the tap.
        world->SetTypeAt(c.cell.x, c.cell.y, c.cell.z, c.before);
        journal.heard.clear();
        audio->StopAllSounds(false);
        Step();
        Tap(FaceOf(c.cell, {0.0f, 0.0f, -1.0f}));
        EXPECT_EQ(TypeAt(c.cell), c.after);
        EXPECT_EQ(journal.heard, c.heard);
        // Both sounds are checked in every case, so playing the wrong one fails as surely as
        // playing none. The null test comes first because a string_view must not be made from a
        // null pointer.
        for (const char* sound : {"change_block", "wrong_color"})
            EXPECT_EQ(Playing(sound), c.sound && std::string_view(c.sound) == sound) << sound;
        EXPECT_EQ(MarkerColor(), c.marker);
    }
}

// No step runs between the taps, so the second has to work while the first one's chunk still waits
// to be rebuilt. Two changed blocks list their shared chunk once.
TEST_F(PainterSkillsTest, TwoQuickRightTapsPaintBothAndOnlyTheirChunkIsRebuilt) {
    Tap(FaceOf({2, 0, 2}, {0.0f, 0.0f, -1.0f}));
    Tap(FaceOf({3, 0, 2}, {0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(TypeAt({2, 0, 2}), BlockType::ColorOne);
    EXPECT_EQ(TypeAt({3, 0, 2}), BlockType::ColorOne);
    EXPECT_EQ(journal.heard, (std::vector<int>{144, 144}));
    EXPECT_EQ(DirtyChunks(*world), std::vector<Vector3i>{Vector3i(0, 0, 0)});
}

// Cell (3, 3, 2) has number 2 while colour 1 is chosen, so painting it is wrong. Detected switches
// the painting mode on and End switches it off; the marker still hints the right colour in
// between.
TEST_F(PainterSkillsTest, DuringAHeldPressWrongColoursAreSilentAndDragsDoNotTurn) {
    const glm::vec2 wrong = FaceOf({3, 3, 2}, {0.0f, 0.0f, -1.0f});
    skills->LongPressCallback(LongPressState::Begin, wrong);
    skills->LongPressCallback(LongPressState::Detected, wrong);
    ASSERT_TRUE(skills->LongPressPaintingMode());
    const glm::quat before = worldParent->Rotation();
    skills->DragCallback(wrong);
    // The first drag event just records its point, so a turn could come from this one. Outside a
    // held press, 30 pixels would turn the model by 15 degrees.
    skills->DragCallback(wrong + glm::vec2(30.0f, 0.0f));
    EXPECT_LT(DegreesBetween(before, worldParent->Rotation()), 1e-3f);
    // Clears whatever the earlier callbacks started, so the check below is about Hold alone.
    audio->StopAllSounds(false);
    skills->LongPressCallback(LongPressState::Hold, wrong);
    EXPECT_FALSE(Playing("wrong_color"));
    EXPECT_EQ(MarkerColor(), kBlue);
    skills->LongPressCallback(LongPressState::End, wrong);
    EXPECT_FALSE(skills->LongPressPaintingMode());
}

// Each pixel is worth half a degree. Sideways movement turns about the model's own up axis, hence
// the factor on the right of the product; vertical movement tilts about the world's x axis, hence
// the factor on the left.
TEST_F(PainterSkillsTest, ADragTurnsTheModelAboutItsUpAndTiltsItTowardsUpright) {
    struct Case {
        const char* name;
        glm::vec3 start;  // Euler angles of the turning node
        glm::vec2 move;   // pixels
        glm::quat expected;
    };
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // At -120 degrees the model's up is about (0, -0.5, -0.87). A tilt of +5 leads to -115, nearer
    // to upright, and is taken; -5 would lead to -125, further away, and is refused.
    const glm::quat headDown = glm::angleAxis(glm::radians(-120.0f), glm::vec3(1.0f, 0.0f, 0.0f));  // up nearer the back
    const auto aboutX = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); };
    const auto aboutY = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); };
    const std::vector<Case> cases = {
        {"20 pixels right turn it by -10 degrees about its up", {0, 0, 0}, {20.0f, 0.0f}, upright * aboutY(-10.0f)},
        {"upright, 10 pixels up tilt it by 5 degrees", {0, 0, 0}, {0.0f, 10.0f}, aboutX(5.0f) * upright},
        {"head down towards the back, a downward drag does not tilt", {-120, 0, 0}, {0.0f, -10.0f}, headDown},
        {"head down towards the back, an upward drag tilts", {-120, 0, 0}, {0.0f, 10.0f}, aboutX(5.0f) * headDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worldParent->SetEulerAngles(c.start);
        const glm::quat start = worldParent->Rotation();
        // Forgets the point recorded in the previous case. Otherwise the first event below would
        // count as a movement from there and turn the model.
        skills->DragEnded();
        const glm::vec2 from{100.0f, 100.0f};
        skills->DragCallback(from);
        EXPECT_LT(DegreesBetween(start, worldParent->Rotation()), 1e-3f) << "the first event only records";
        skills->DragCallback(from + c.move);
        EXPECT_LT(DegreesBetween(c.expected, worldParent->Rotation()), 0.01f);
    }
}

// Distances are measured from the model node, which is set off from the turning node, and not from
// the world's origin. The far point at z = -100 gives the larger sphere.
TEST_F(PainterSkillsTest, InitSizesTheLimitSpheresFromThePinchPoints) {
    const glm::vec3 model = arkitWorld->Position();
    EXPECT_FLOAT_EQ(skills->MaximumDistance(), glm::distance(drawing->PinchMinumumPoint(), model));
    EXPECT_FLOAT_EQ(skills->MinimumDistance(), glm::distance(drawing->PinchMaximumPoint(), model));
    EXPECT_FLOAT_EQ(skills->_minimumCollider->radius, skills->MinimumDistance());
    EXPECT_FLOAT_EQ(skills->_maximumCollider->radius, skills->MaximumDistance());
}

// The model's root at the origin, the limits at 10 and 100 units, the camera looking along +z; each
// step is reported in a frame of 0.02 s.
class PainterZoomTest : public PainterSkillsTest {
protected:
    // The base constructor has already run Init on a turned model. With the turn removed the model
    // node stands at (-2, -1, -2), so the pinch points are placed afresh from there, giving
    // exactly 100 and 10, and Init is run again to take them up.
    PainterZoomTest() {
        worldParent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        drawing->_pinchMinimumPoint = arkitWorld->Position() + glm::vec3(0.0f, 0.0f, -100.0f);
        drawing->_pinchMaximumPoint = arkitWorld->Position() + glm::vec3(0.0f, 0.0f, -10.0f);
        skills->Init(*world);
        // Sets the frame time that zoom and pan multiply by: 20 pixels times 0.02 s make a step of
        // 0.4 units, and 50 pixels one unit.
        engine().Step(0.02f);
    }
    void Place(glm::vec3 eye) { camera->GetTransform().SetPosition(eye); }
    glm::vec3 Eye() const { return camera->GetTransform().Position(); }
    // The middle of the 640 x 480 screen, so the zoom ray runs straight along the camera's z axis.
    static constexpr glm::vec2 kCentre{320.0f, 240.0f};
};

// Between the limits both directions work. Beyond either limit just the step that leads back is
// taken, even when it does not reach the allowed range: from -120 spreading gives -119.6, still
// too far. A refused step leaves the camera where it was.
TEST_F(PainterZoomTest, APinchMovesTheCameraAlongTheCentroidWithinTheLimits) {
    struct Case {
        const char* name;
        glm::vec3 eye;
        float magnitude;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {"spreading 20 pixels moves in 0.4 units", {0.0f, 0.0f, -20.0f}, 20.0f, {0.0f, 0.0f, -19.6f}},
        {"pinching 20 pixels moves out 0.4 units", {0.0f, 0.0f, -20.0f}, -20.0f, {0.0f, 0.0f, -20.4f}},
        {"too far: spreading is allowed", {0.0f, 0.0f, -120.0f}, 20.0f, {0.0f, 0.0f, -119.6f}},
        {"too far: pinching is refused", {0.0f, 0.0f, -120.0f}, -20.0f, {0.0f, 0.0f, -120.0f}},
        {"too near: spreading is refused", {0.0f, 0.0f, -5.0f}, 20.0f, {0.0f, 0.0f, -5.0f}},
        {"too near: pinching is allowed", {0.0f, 0.0f, -5.0f}, -20.0f, {0.0f, 0.0f, -5.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.eye);
        // Has to come after Place and before ZoomMoved, as it gives the screen point that the zoom
        // ray passes through.
        skills->ZoomStarted(kCentre);
        skills->ZoomMoved(c.magnitude);
        EXPECT_NEAR(glm::distance(Eye(), c.expected), 0.0f, 1e-3f);
    }
}

TEST_F(PainterZoomTest, ARefusedStepFromTooFarGoesToALayer18HitOnItsRayOnly) {
    for (int layer : {0, kZoomLayer}) {
        SCOPED_TRACE(layer);
        GameObject& plate = GameObject::Create("Plate");
        plate.SetLayer(layer);
        plate.GetTransform().SetPosition({0.0f, 0.0f, -120.6f});
        plate.AddComponent<platform::BoxCollider>().size = {10.0f, 10.0f, 0.01f};
        Step();
        // The step before this one lets the new plate take its place; this one brings back the
        // frame time of 0.02 s that the zoom step depends on.
        engine().Step(0.02f);
        Place({0.0f, 0.0f, -120.0f});
        skills->ZoomStarted(kCentre);
        skills->ZoomMoved(-20.0f);
        EXPECT_NEAR(Eye().z, layer == kZoomLayer ? -120.6f : -120.0f, 0.01f);
        // Removed before the next pass, so the layer 18 case does not meet the plate left from
        // layer 0.
        platform::Object::Destroy(&plate);
        Step();
    }
}

// Zooming through the screen's corner by 2000 pixels is a step of 40 units from a distance of 20,
// which carries the camera past the root. The exact comparison asks for the old position itself,
// not one reached by stepping back.
TEST_F(PainterZoomTest, AZoomThatLosesTheModelsRootIsUndone) {
    Place({0.0f, 0.0f, -20.0f});
    skills->ZoomStarted({0.0f, 0.0f});
    skills->ZoomMoved(2000.0f);
    EXPECT_EQ(Eye(), glm::vec3(0.0f, 0.0f, -20.0f));
}

// Each axis is judged alone. In the third case the camera's step to the right would take the root
// further out of view and is dropped, yet the upward travel in the same call still lowers the
// camera by one unit.
TEST_F(PainterZoomTest, APanMovesAgainstTheFingersAndNotFurtherOutOfView) {
    struct Case {
        const char* name;
        glm::vec3 eye;
        glm::vec2 travel;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {"50 pixels right move the camera 1 unit left", {0.0f, 0.0f, -20.0f}, {50.0f, 0.0f}, {-1.0f, 0.0f, -20.0f}},
        {"50 pixels down move it 1 unit up", {0.0f, 0.0f, -20.0f}, {0.0f, -50.0f}, {0.0f, 1.0f, -20.0f}},
        {"root left of the view: the step further right is dropped", {30.0f, 0.0f, -20.0f}, {-50.0f, 50.0f}, {30.0f, -1.0f, -20.0f}},
        {"root left of the view: the step back is taken", {30.0f, 0.0f, -20.0f}, {50.0f, 0.0f}, {29.0f, 0.0f, -20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.eye);
        skills->ZoomStarted(kCentre);
        // Takes the new midpoint, not a difference; the travel is counted from the point given to
        // ZoomStarted.
        skills->ZoomCenterMoved(kCentre + c.travel);
        EXPECT_NEAR(glm::distance(Eye(), c.expected), 0.0f, 1e-3f);
    }
}

// The pan alone would end at (-1, 0, -8), about 8.06 from the root and inside the limit of 10. The
// camera is moved out to that distance, measured from the turning node.
TEST_F(PainterZoomTest, APanInsideTheNearLimitIsPutBackOnItsSphere) {
    Place({0.0f, 0.0f, -8.0f});
    skills->ZoomStarted(kCentre);
    skills->ZoomCenterMoved(kCentre + glm::vec2(50.0f, 0.0f));
    EXPECT_NEAR(glm::length(Eye() - worldParent->Position()), skills->MinimumDistance(), 0.01f);
    // The sideways part of the pan has to survive the correction; going back to the old position
    // and then outwards would leave x at 0.
    EXPECT_LT(Eye().x, 0.0f);
}

}  // namespace
}  // namespace games::voxel::testing
