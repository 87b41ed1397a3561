/*
 * Tests how the player's taps, drags and long presses turn into block edits in a small meshed
 * world. A screen point becomes a ray from the camera, the ray picks a cell or the open cell in
 * front of it, and the edit then reaches the block listeners, the face marker, the tool's swing
 * and the chunk meshes. Most tests aim the camera, send a gesture through the input events or
 * straight to a callback, and read the world back. Picks depend on colliders and on the swing, so
 * frames have to be stepped between an edit and the next gesture that relies on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "VoxelRendererSupport.h"
#include "VoxelSkillsSupport.h"
#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/Transform.h"
#include "platform/di/Container.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;
using LongPressState = CharacterSkills::LongPressState;

// Writes each edit it hears as its name, "+" or "-" and the block type's number.
class EditJournal : public IBlockListener {
public:
    // The journal is held by reference so that two listeners can write into one list, which makes
    // the order in which they are called visible.
    EditJournal(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void OnBlockCreated(BlockType type) override { journal_.push_back(name_ + "+" + std::to_string(static_cast<int>(type))); }
    void OnBlockRemoved(BlockType type) override { journal_.push_back(name_ + "-" + std::to_string(static_cast<int>(type))); }
    void OnBlockChanged(BlockType /*type*/) override {}

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// A palette whose selection the test sets, without the strip's parts.
class ChosenPalette : public ToolSelectionController {
public:
    void Awake() override {}
    void Start() override {}
    // Stores only the address, so the view has to live as long as the palette is used.
    void Choose(ToolView& view) { currentSelectedToolView_ = &view; }
};

std::string Added(BlockType type) { return "+" + std::to_string(static_cast<int>(type)); }
std::string Removed(BlockType type) { return "-" + std::to_string(static_cast<int>(type)); }

// A world of 2 x 2 x 2 chunks with a stone floor (its top at y = 1), meshed into chunk objects with
// their colliders; a camera tagged "MainCamera"; the player's skills with the hammer of the world data,
// a touch area, the ring on a canvas, a palette choosing Grass and two edit listeners.
class CharacterSkillsTest : public RendererTest {
protected:
    // At 60 frames a second this is about 0.67 s. Tests step it before a gesture that an
    // unfinished swing would refuse or delay.
    static constexpr int kToolFrames = 40;  // the swing of 0.5 s and a little

    CharacterSkillsTest() {
        engine().Device().screenWidth = 640;
        engine().Device().screenHeight = 480;
        VoxelPrefabs::Register(engine());
        MakeHardStoneIndestructible();
        auto data = std::make_shared<WorldData>();
        data->_blockBaseListAsset = blockList;
        data->_characterToolAsset = VoxelPrefabs::kHammer;
        // Selected before the skills exist, because their tool comes from this world data; with no
        // tool asset in it, none is made.
        BaseWorldController::SetWorldData(data);

        world = MakeFloorWorld();

        const SkillsParts parts = MakeSkillsParts();
        camera = parts.camera;
        ring = parts.ring;
        events = parts.events;
        palette = &GameObject::Create("Palette").AddComponent<ChosenPalette>();
        GameObject& entry = GameObject::Create("Grass");
        // The entry stays inactive because only its block type is needed, not a working palette
        // button.
        entry.SetActive(false);
        auto& grass = entry.AddComponent<ToolView>();
        grass.SetBlockType(BlockType::Grass);
        palette->Choose(grass);

        GameObject& player = GameObject::Create("Player");
        // Well above height 0, where the respawn event would fire every frame, and over the middle
        // of the 16 x 16 floor.
        player.GetTransform().SetPosition({8.0f, 3.0f, 8.0f});
        skills = &player.AddComponent<CharacterSkills>();
        skills->Construct(recording.logger);
        Equip(*skills, *world, parts, *palette);
        skills->_characterToolNode->SetLocalPosition({0.3f, -0.3f, 0.5f});
        // The order of registration is the order in which the journal is expected to list the two.
        skills->RegisterBlockListener(first);
        skills->RegisterBlockListener(second);
        Step();
    }

    std::unique_ptr<World> MakeFloorWorld() {
        auto floorWorld = AirWorld({2, 2, 2}, Block::MaxLight);
        // The upper corner is exclusive, so this fills y = 0 only, over 16 cells or two chunks in
        // x and z. Meshing comes after the fill because the rays hit colliders made from the final
        // blocks.
        Fill(*floorWorld, {0, 0, 0}, {16, 1, 16}, BlockType::Stone, Block::MinLight);
        MeshEveryChunk(*floorWorld);
        return floorWorld;
    }

    void MakeHardStoneIndestructible() {
        for (auto& item : blockList->_list) {
            if (item._type != BlockType::HardStone) continue;
            auto definition = MakeDefinition("hard", true);
            definition->_indestructible = true;
            item._blockBase = definition;
        }
        // Changing the list alone does not reach the catalogue, so it is filled again for lookups
        // to return the new definition.
        catalogue->CreateBlockBaseList(*blockList);
    }

    // The camera at `eye` looking at `target`; the screen point of the target.
    glm::vec2 Aim(glm::vec3 eye, glm::vec3 target) {
        platform::Transform& transform = camera->GetTransform();
        transform.SetPosition(eye);
        const glm::vec3 direction = glm::normalize(target - eye);
        // An up vector parallel to the view leaves the camera's roll undefined. Looking from (3.5,
        // 4, 3.5) to (3.5, 1, 3.5) gives the direction (0, -1, 0), so z serves as up there.
        transform.LookAt(target, std::abs(direction.y) > 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f));
        // The point is valid only for this camera pose. After another Aim the same point gives a
        // different ray.
        return glm::vec2(camera->WorldToScreenPoint(target));
    }

    Block& At(Vector3i cell) { return (*world)(cell); }
    // Empty: Air, or the sky light's Height marker above the surface.
    bool Open(Vector3i cell) {
        const BlockType type = At(cell).Type();
        return type == BlockType::Air || type == BlockType::Height;
    }
    void Put(Vector3i cell, BlockType type) {
        world->SetTypeAt(cell.x, cell.y, cell.z, type);
        world->RefreshChunkMesh(&At(cell));
        // The step lets the refreshed mesh and its collider take effect, so that the next ray
        // meets the new block and not the old shape.
        Step();
    }
    bool RingShown() const { return ring->GetGameObject().ActiveSelf(); }
    float MarkerAlpha() const { return skills->FaceMarkerMaterial()->GetColor(CharacterSkills::kMarkerColor).a; }
    glm::vec3 MarkerPosition() const { return skills->_faceMarker->GetTransform().Position(); }

    std::unique_ptr<World> world;
    platform::Camera* camera = nullptr;
    LongPressFeedBackController* ring = nullptr;
    VoxelInputEvents* events = nullptr;
    ChosenPalette* palette = nullptr;
    CharacterSkills* skills = nullptr;
    // Declared before the two listeners, whose initialisers take a reference to it.
    std::vector<std::string> journal;
    EditJournal first{journal, "first"};
    EditJournal second{journal, "second"};
};

struct PickCase {
    const char* name;
    std::vector<Vector3i> stones;  // put before aiming
    glm::vec3 eye;
    glm::vec3 target;  // on the face
    Vector3i hitCell;
    Vector3i frontCell;  // outside the world: the shared WorldBound block
};

TEST_F(CharacterSkillsTest, PicksTheCellHitAndTheOpenCellInFrontOfTheFace) {
    // The faces lie on whole coordinates, where rounding the hit point down cannot tell the two
    // sides apart. At x = 8 the cell hit is 7 when seen from +x but 8 when seen from -x, so the
    // face's direction has to decide. In the slanted case the point (4.3, 1, 5.6) belongs to cell
    // (4, 0, 5) below the face, with (4, 1, 5) in front of it.
    const std::vector<PickCase> cases = {
        {"top face from straight above", {}, {3.5f, 4.0f, 3.5f}, {3.5f, 1.0f, 3.5f}, {3, 0, 3}, {3, 1, 3}},
        {"top face from aslant", {}, {2.2f, 3.0f, 2.7f}, {4.3f, 1.0f, 5.6f}, {4, 0, 5}, {4, 1, 5}},
        {"side face on a chunk border, from +x", {{7, 2, 3}}, {11.0f, 2.5f, 3.5f}, {8.0f, 2.5f, 3.5f}, {7, 2, 3}, {8, 2, 3}},
        {"side face on a chunk border, from -x", {{8, 2, 10}}, {5.0f, 2.5f, 10.5f}, {8.0f, 2.5f, 10.5f}, {8, 2, 10}, {7, 2, 10}},
        {"bottom face on a chunk border, from below", {{12, 8, 12}}, {12.5f, 4.0f, 12.5f}, {12.5f, 8.0f, 12.5f}, {12, 8, 12}, {12, 7, 12}},
        {"the world's outer face", {{0, 1, 12}}, {-3.0f, 1.5f, 12.5f}, {0.0f, 1.5f, 12.5f}, {0, 1, 12}, {-1, 1, 12}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Vector3i& stone : c.stones) Put(stone, BlockType::Stone);
        const glm::vec2 point = Aim(c.eye, c.target);
        platform::RaycastHit hit;
        EXPECT_EQ(skills->GetBlock(hit, point, false), &At(c.hitCell));
        // Each pick overwrites the selected position, so it is read before the second call.
        EXPECT_EQ(glm::ivec3(skills->SelectedBlockPosition()), glm::ivec3(c.hitCell.x, c.hitCell.y, c.hitCell.z));
        EXPECT_GT(hit.distance, 0.0f);
        Block* front = skills->GetBlock(hit, point, true);
        EXPECT_EQ(front, &At(c.frontCell));
        // Outside the world the block is the shared one, yet the selected position still names the
        // real cell, here (-1, 1, 12) in the last case.
        EXPECT_EQ(glm::ivec3(skills->SelectedBlockPosition()), glm::ivec3(c.frontCell.x, c.frontCell.y, c.frontCell.z));
        EXPECT_LT(glm::length(skills->CollisionPoint() - c.target), 1e-3f);
        // Removed again so that it cannot stand in the way of a later case's ray.
        for (const Vector3i& stone : c.stones) Put(stone, BlockType::Air);
    }
    EXPECT_EQ(&At({-1, 1, 12}), &world->WorldBoundBlock());
}

TEST_F(CharacterSkillsTest, ARayIntoTheSkyPicksAnUnknownBlockWithAClearedHit) {
    const glm::vec2 point = Aim({4.0f, 3.0f, 4.0f}, {4.0f, 9.0f, 5.0f});
    platform::RaycastHit hit;
    // A leftover distance, so the test notices if a miss leaves the caller's hit untouched.
    hit.distance = 5.0f;
    // A miss gives a block of type Unknown and not a null pointer, so callers have to test the
    // type. Its position (0, 0, 0) is also that of a real floor cell and says nothing about a
    // miss.
    Block* block = skills->GetBlock(hit, point, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Type(), BlockType::Unknown);
    EXPECT_EQ(block->Light(), Block::MinLight);
    EXPECT_EQ(block->WorldPosition(), Vector3i(0, 0, 0));
    EXPECT_EQ(hit.distance, 0.0f);
    events->OnTap.Invoke(point);
    EXPECT_TRUE(journal.empty());
}

// Skills whose pick is set by the test: the block and the hit distance.
class FixedPickSkills : public CharacterSkills {
public:
    Block* picked = nullptr;
    float distance = 0.0f;

    Block* GetBlock(platform::RaycastHit& hit, glm::vec2 /*direction*/, bool /*getNearestNeighbor*/) override {
        hit = platform::RaycastHit();
        // Only the distance is filled in, so the build decision depends on this number and the
        // picked block alone.
        hit.distance = distance;
        return picked;
    }
};

TEST_F(CharacterSkillsTest, BuildsOnlyOnAHitFartherThanTheMinimumDistance) {
    auto& fixed = GameObject::Create("Fixed").AddComponent<FixedPickSkills>();
    fixed.Init(*world);
    fixed._toolSelectionController = palette;
    fixed.RegisterBlockListener(first);
    const struct {
        float distance;
        bool builds;
    } cases[] = {{1.8f, false}, {1.81f, true}, {0.0f, false}};
    // The limit is strict: 1.8 itself is refused and 1.81 builds. Zero is the distance a missed
    // ray leaves behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        journal.clear();
        fixed.picked = &At({5, 1, 5});
        fixed.distance = c.distance;
        fixed.CreateBlock({0.0f, 0.0f});
        EXPECT_EQ(At({5, 1, 5}).Type() == BlockType::Grass, c.builds);
        EXPECT_EQ(Open({5, 1, 5}), !c.builds);
        EXPECT_EQ(journal, c.builds ? std::vector<std::string>{"first" + Added(BlockType::Grass)} : std::vector<std::string>{});
        Put({5, 1, 5}, BlockType::Air);
    }

    // The same through the camera: a face 1.5 units away is too near, one 2.5 away is not.
    for (const float height : {1.5f, 2.5f}) {
        SCOPED_TRACE(height);
        // The ray starts on the near plane and not at the eye, so the plane's distance is added to
        // the height to make the measured distance exactly 1.5 or 2.5. The 2.0 in the check below
        // merely separates these two samples and is not the limit.
        events->OnTap.Invoke(Aim({6.5f, 1.0f + height + camera->nearClipPlane, 6.5f}, {6.5f, 1.0f, 6.5f}));
        EXPECT_EQ(At({6, 1, 6}).Type() == BlockType::Grass, height > 2.0f);
    }
}

TEST_F(CharacterSkillsTest, ATapBuildsThePaletteBlockAndOnlyTheChunksItTouchesAreRemeshedWithinTheFrame) {
    const glm::vec2 point = Aim({7.5f, 5.0f, 3.5f}, {7.5f, 1.0f, 3.5f});
    events->OnTap.Invoke(point);
    EXPECT_EQ(At({7, 1, 3}).Type(), BlockType::Grass);
    EXPECT_EQ(journal, (std::vector<std::string>{"first" + Added(BlockType::Grass), "second" + Added(BlockType::Grass)}));
    // The cell lies on the border of chunks (0, 0, 0) and (1, 0, 0); the re-lighting of the columns
    // around it reaches the chunks above them, not those of the world's far half in z.
    EXPECT_EQ(DirtyChunks(*world), (std::vector<Vector3i>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    // After a build the marker sits at the centre of the new cell: (7, 1, 3) plus a half on each
    // axis. A drag marks the cell hit instead.
    EXPECT_EQ(MarkerPosition(), glm::vec3(7.5f, 1.5f, 3.5f));
    Step();
    EXPECT_TRUE(DirtyChunks(*world).empty());

    // The collider took the new block: the next tap builds on top of it.
    Step(kToolFrames);
    // Point and camera are unchanged, but the ray now ends on the grass top at y = 2. From the eye
    // at y = 5 that is still about 3 units away, far enough to build.
    events->OnTap.Invoke(point);
    EXPECT_EQ(At({7, 2, 3}).Type(), BlockType::Grass);

    journal.clear();
    skills->UnregisterBlockListener(first);
    Step(kToolFrames);
    // A long press acts on the cell hit, not on the open one in front, so the upper of the two
    // grass blocks goes. The swing has to be over by now, or the hold would only fill the ring.
    skills->LongPressCallback(LongPressState::Begin, point);
    skills->LongPressCallback(LongPressState::Hold, point);
    EXPECT_TRUE(Open({7, 2, 3}));
    EXPECT_EQ(journal, (std::vector<std::string>{"second" + Removed(BlockType::Grass)}));
}

TEST_F(CharacterSkillsTest, TheToolAnimationHoldsBuildsInItsFirstPartAndBreaksUntilItsEnd) {
    ASSERT_NE(skills->_tool.Get(), nullptr);
    EXPECT_EQ(skills->_tool->GetTransform().Parent(), skills->_characterToolNode.Get());
    // This local point hides the fixture's listener of the same name.
    const glm::vec2 first = Aim({2.5f, 4.0f, 2.5f}, {2.5f, 1.0f, 2.5f});
    events->OnTap.Invoke(first);
    ASSERT_EQ(At({2, 1, 2}).Type(), BlockType::Grass);
    EXPECT_TRUE(skills->_tool->IsPlayingAnimation(false));

    Step(11);  // 0.18 s of the 0.5 s swing: 37 %
    const glm::vec2 second = Aim({4.5f, 4.0f, 2.5f}, {4.5f, 1.0f, 2.5f});
    // Refused at 37 % of the swing and accepted at 50 % below, which places the limit between the
    // two without fixing its exact value.
    events->OnTap.Invoke(second);
    EXPECT_TRUE(Open({4, 1, 2}));
    Step(4);  // 50 %
    events->OnTap.Invoke(second);
    EXPECT_EQ(At({4, 1, 2}).Type(), BlockType::Grass);

    // A hold while the tool swings fills the ring with the swing instead of breaking.
    Step(20);
    skills->LongPressCallback(LongPressState::Begin, second);
    skills->LongPressCallback(LongPressState::Hold, second);
    EXPECT_EQ(At({4, 1, 2}).Type(), BlockType::Grass);
    const float progress = skills->_tool->AnimationProgress();
    EXPECT_GT(progress, 0.5f);
    EXPECT_EQ(ring->_innerCircleImage->GetTransform().LocalScale(), glm::vec3(progress));
    // Now 32 frames, or 0.53 s, after the second build, so the swing has ended. The press is still
    // armed, and the next hold breaks the block without a new Begin.
    Step(12);
    EXPECT_FALSE(skills->_tool->IsPlayingAnimation(false));
    skills->LongPressCallback(LongPressState::Hold, second);
    EXPECT_TRUE(Open({4, 1, 2}));
}

struct LongPressCase {
    const char* name;
    // Whether a Begin is sent before the state under test.
    bool armed;
    LongPressState state;
    Vector3i target;
    BlockType type;  // of the target
    bool broken;
    // Read some frames after the state was sent, not right away.
    bool ringShown;
};

TEST_F(CharacterSkillsTest, ALongPressActsOnlyWhileArmed) {
    const std::vector<LongPressCase> cases = {
        {"disarmed, hold", false, LongPressState::Hold, {3, 1, 3}, BlockType::Stone, false, false},
        {"disarmed, detected", false, LongPressState::Detected, {3, 1, 3}, BlockType::Stone, false, false},
        {"armed, detected", true, LongPressState::Detected, {3, 1, 3}, BlockType::Stone, false, true},
        {"armed, hold on stone", true, LongPressState::Hold, {3, 1, 3}, BlockType::Stone, true, false},
        {"armed, hold on water", true, LongPressState::Hold, {3, 1, 3}, BlockType::Water, true, false},
        {"armed, hold on an indestructible block", true, LongPressState::Hold, {3, 1, 3}, BlockType::HardStone, false, false},
    };
    for (const LongPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Put(c.target, c.type);
        // Lets any swing from the row before end, since a hold during a swing would not break the
        // block.
        Step(kToolFrames);
        // The centre of the cell's top face: for (3, 1, 3) this is (3.5, 2, 3.5), seen from an eye
        // at (2.5, 4, 3.5).
        const glm::vec3 top = glm::vec3(c.target.x, c.target.y, c.target.z) + glm::vec3(0.5f, 1.0f, 0.5f);
        // Aslant, so an empty cell lets the ray pass on into the sky.
        const glm::vec2 point = Aim(top + glm::vec3(-1.0f, 2.0f, 0.0f), top);
        // End puts the skills into the disarmed state whatever the row before left, so the rows do
        // not depend on their order.
        skills->LongPressCallback(LongPressState::End, point);
        if (c.armed) skills->LongPressCallback(LongPressState::Begin, point);
        EXPECT_EQ(skills->ProcessingLongPress(), c.armed);
        skills->LongPressCallback(c.state, point);
        Step(10);
        EXPECT_EQ(Open(c.target), c.broken);
        if (!c.broken) EXPECT_EQ(At(c.target).Type(), c.type);
        EXPECT_EQ(RingShown(), c.ringShown);
        Put(c.target, BlockType::Air);
    }
}

TEST_F(CharacterSkillsTest, AFailedOrEndedPressHidesTheRingAndEndDisarms) {
    Put({3, 1, 3}, BlockType::Stone);
    const glm::vec2 point = Aim({2.5f, 4.0f, 3.5f}, {3.5f, 2.0f, 3.5f});
    // Failed hides the ring but leaves the press armed, while End also disarms it. End has to come
    // last, because the hold after the loop relies on the disarmed state.
    for (const LongPressState closing : {LongPressState::Failed, LongPressState::End}) {
        SCOPED_TRACE(static_cast<int>(closing));
        skills->LongPressCallback(LongPressState::Begin, point);
        skills->LongPressCallback(LongPressState::Detected, point);
        Step(10);
        ASSERT_TRUE(RingShown());
        skills->LongPressCallback(closing, point);
        Step(10);
        EXPECT_FALSE(RingShown());
        EXPECT_EQ(skills->ProcessingLongPress(), closing == LongPressState::Failed);
    }
    // An armed hold would break this stone, so its survival shows that End really disarmed the
    // press.
    skills->LongPressCallback(LongPressState::Hold, point);
    EXPECT_EQ(At({3, 1, 3}).Type(), BlockType::Stone);
}

TEST_F(CharacterSkillsTest, WaterIsPickedWhereTheRayEntersIt) {
    Put({4, 1, 4}, BlockType::Water);
    Put({5, 1, 4}, BlockType::Water);
    const glm::vec2 fromAbove = Aim({4.5f, 5.0f, 4.5f}, {4.5f, 2.0f, 4.5f});
    // The physics world has no water: its ray meets the floor under it.
    platform::RaycastHit floor;
    ASSERT_TRUE(platform::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(fromAbove, 0.0f)), floor, 10.0f, 1));
    EXPECT_NEAR(floor.point.y, 1.0f, 1e-4f);

    platform::RaycastHit hit;
    EXPECT_EQ(skills->GetBlock(hit, fromAbove, false), &At({4, 1, 4}));
    // With no collider in water, the neighbour has to follow from where the ray enters the cell:
    // through the top at y = 2, so the open cell is the one above.
    EXPECT_EQ(skills->GetBlock(hit, fromAbove, true), &At({4, 2, 4}));
    // The hit is rewritten to the water's surface; the physics ray alone would leave y = 1, the
    // floor.
    EXPECT_EQ(hit.point.y, 2.0f);

    // A block in front of the water is nearer.
    Put({6, 1, 4}, BlockType::Stone);
    // Looking along -x from x = 9.5, the ray meets the stone's face at x = 7 before the water that
    // begins at x = 6.
    const glm::vec2 fromTheSide = Aim({9.5f, 1.5f, 4.5f}, {7.0f, 1.5f, 4.5f});
    EXPECT_EQ(skills->GetBlock(hit, fromTheSide, false), &At({6, 1, 4}));
    // From above the stone, past its top, the ray goes on into the water beyond.
    const glm::vec2 overTheStone = Aim({8.5f, 2.5f, 4.5f}, {5.5f, 2.0f, 4.5f});
    EXPECT_EQ(skills->GetBlock(hit, overTheStone, false), &At({5, 1, 4}));

    // A tap builds on the water; a long press breaks it.
    events->OnTap.Invoke(Aim({4.5f, 5.0f, 4.5f}, {4.5f, 2.0f, 4.5f}));
    EXPECT_EQ(At({4, 2, 4}).Type(), BlockType::Grass);
    Step(kToolFrames);
    // The grass just built at (4, 2, 4) is not in the way: the ray enters the water at x = 5.5,
    // before it gets to x = 5. The steps above let the build's swing finish first.
    const glm::vec2 press = Aim({8.5f, 2.5f, 4.5f}, {5.5f, 2.0f, 4.5f});
    skills->LongPressCallback(LongPressState::Begin, press);
    skills->LongPressCallback(LongPressState::Hold, press);
    EXPECT_TRUE(Open({5, 1, 4}));
}

TEST_F(CharacterSkillsTest, TheFaceHighlightFadesFromOneSecondAfterTheLastHighlight) {
    const glm::vec2 point = Aim({2.5f, 4.0f, 6.5f}, {2.5f, 1.0f, 6.5f});
    events->OnDragEvent.Invoke(point);
    // A drag marks the cell hit, (2, 0, 6), at its centre and builds nothing.
    EXPECT_EQ(MarkerPosition(), glm::vec3(2.5f, 0.5f, 6.5f));
    EXPECT_EQ(MarkerAlpha(), 1.0f);
    Step(57);  // 0.95 s
    EXPECT_EQ(MarkerAlpha(), 1.0f);
    Step(9);  // 1.1 s
    EXPECT_LT(MarkerAlpha(), 1.0f);
    EXPECT_GE(MarkerAlpha(), 0.0f);
    // A new highlight starts again at full strength and waits its second.
    events->OnDragEvent.Invoke(point);
    // Without the restart the fade would carry on from the first drag, and the check 57 frames
    // later would find a lower alpha.
    EXPECT_EQ(MarkerAlpha(), 1.0f);
    Step(57);
    EXPECT_EQ(MarkerAlpha(), 1.0f);
    EXPECT_EQ(MarkerPosition(), glm::vec3(2.5f, 0.5f, 6.5f));
    // 22 steps of 0.02 s take the alpha below 0, then the marker goes to the origin.
    Step(36);  // 1.55 s
    EXPECT_LT(MarkerAlpha(), 0.0f);
    EXPECT_EQ(MarkerPosition(), glm::vec3(0.0f));
}

TEST_F(CharacterSkillsTest, RespawnFiresEveryFrameAtOrBelowHeightZero) {
    int fired = 0;
    skills->RespawnPlayer.AddListener([&fired] { ++fired; });
    const struct {
        float height;
        int fired;
    } cases[] = {{0.01f, 0}, {0.0f, 3}, {-4.0f, 3}};
    // Height 0 itself counts as fallen. Nothing here lifts the player back up, so three frames
    // give three events; a listener has to expect repeated calls until it has moved the player.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        fired = 0;
        skills->GetTransform().SetPosition({8.0f, c.height, 8.0f});
        Step(3);
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(CharacterSkillsTest, WithoutAToolModelNoToolIsMadeAndTapsStillBuild) {
    auto data = std::make_shared<WorldData>();
    data->_blockBaseListAsset = blockList;
    // The fixture's skills already have their hammer, so replacing the world data now affects only
    // the skills made below.
    BaseWorldController::SetWorldData(data);
    auto& bare = GameObject::Create("Bare").AddComponent<CharacterSkills>();
    bare.Init(*world);
    bare._toolSelectionController = palette;
    Step();
    EXPECT_EQ(bare._tool.Get(), nullptr);
    const glm::vec2 point = Aim({9.5f, 4.0f, 9.5f}, {9.5f, 1.0f, 9.5f});
    // Called directly, because the tap event would also reach the fixture's skills, which could
    // build in the same cell.
    bare.CreateBlockCallback(point);
    EXPECT_EQ(At({9, 1, 9}).Type(), BlockType::Grass);
}

// The player rig of the scene recipes, in a scene loaded beside the fixture's, standing on its floor.
TEST_F(CharacterSkillsTest, TheBuiltPlayerBuildsThroughItsOwnCameraPastItsOwnCapsule) {
    // There is no on-screen stick in this test to register the movement axes, so they are
    // registered by hand before the rig runs.
    for (const char* axis : {"Horizontal", "Vertical"}) platform::VirtualInput::RegisterVirtualAxis(axis);
    // The fixture's camera steps aside for the rig's.
    camera->GetGameObject().SetActive(false);
    // The builder callback fills this in by reference when the scene loads, so its members are
    // used only after the step that follows the load.
    FirstPersonPlayer rig;
    engine().Scenes().Register("PlayerRig", [&](platform::SceneBuilder& builder) {
        GameObject& canvas = builder.CreateObject("Canvas");
        canvas.AddRectTransform();
        canvas.AddComponent<platform::Canvas>();
        VoxelInputEvents& gestures = BuildGestureArea(canvas);
        rig = BuildFirstPersonPlayer(builder, {&gestures, &BuildLongPressRing(canvas, {}), palette});
        rig.player->GetTransform().SetPosition({5.5f, 2.0f, 5.5f});
    });
    platform::SceneLoadParameters additive;
    // Additive loading keeps the fixture's world, palette and catalogue alive beside the rig's
    // scene.
    additive.mode = platform::LoadSceneMode::Additive;
    additive.extraBindings = [this](platform::Container& container) { container.Bind<logger::TbLogger>().FromInstance(recording.logger); };
    engine().GetSceneManager().LoadSceneAsync("PlayerRig", additive);
    Step();
    rig._character->Init(*world);
    rig._character->RegisterBlockListener(first);
    // Half a second for the player to come down from y = 2 and settle on the floor, whose top is
    // at y = 1.
    Step(30);
    EXPECT_EQ(rig.player->Layer(), kPlayerLayer);
    EXPECT_TRUE(rig.player->GetComponent<platform::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(rig.player->GetComponent<platform::CharacterController>()->IsGrounded());
    ASSERT_NE(rig._character->_tool.Get(), nullptr);
    EXPECT_EQ(rig._character->_tool->GetTransform().Parent()->GetGameObject().Name(), "ToolNode");
    EXPECT_EQ(rig._character->MainCamera(), rig.camera);

    // Looking 45 degrees down, a tap at the screen's centre builds on the floor ahead.
    platform::VirtualInput::SetAxis("Mouse Y", -0.9f);
    Step();
    platform::VirtualInput::SetAxis("Mouse Y", 0.0f);
    Step();
    const glm::vec2 centre(320.0f, 240.0f);
    // The ray starts at the player's own camera, so it builds on the floor only if the pick
    // ignores the capsule around it.
    rig._character->CreateBlockCallback(centre);
    ASSERT_EQ(journal, std::vector<std::string>{"first" + Added(BlockType::Grass)});
    const glm::ivec3 built(rig._character->SelectedBlockPosition());
    EXPECT_EQ(built.y, 1);
    EXPECT_EQ(built.x, 5);
    // The player stands at x = 5.5 and looks along +z, so x stays in cell 5. At 45 degrees the ray
    // goes as far forward as the eye is high, so only the direction in z is checked and not an
    // exact cell.
    EXPECT_GT(built.z, 5);
    EXPECT_EQ(At({built.x, built.y, built.z}).Type(), BlockType::Grass);
}

}  // namespace
}  // namespace games::voxel::testing
