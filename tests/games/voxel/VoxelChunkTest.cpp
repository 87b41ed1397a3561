/*
 * Checks the link between a chunk's blocks and the ChunkObject that draws them. A test edits
 * blocks, marks the chunk or its object dirty and calls Step to run a frame; the rebuild happens
 * within that frame, so the result of an edit is read after it. Vertex counts stand for visible
 * faces, at 4 vertices a face. The material tests lean on static state: the world data held by
 * BaseWorldController and the material set that ChunkObject keeps until Clear, so they set the
 * data before they create an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoxelRendererSupport.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/scenes/ObjectBuilder.h"

namespace games::voxel::testing {
namespace {

using VoxelChunk = RendererTest;

// A chunk is 8 blocks long on each axis, so `world` is chunk * 8 + local: chunk 1 with local -1
// gives 8 - 1 = 7, the last block of chunk 0.
struct LocalCase {
    std::string name;
    Vector3i chunk;
    Vector3i local;
    Vector3i world;  // where the read lands
};

// Three chunks an axis span blocks 0 to 23, so the cases that land on -1 or 24 leave the world and
// the others stay inside it.
TEST_F(VoxelChunk, LocalCoordinatesOutside0To7AreReadFromTheWorld) {
    auto world = MakeWorld({3, 3, 3});
    const std::vector<LocalCase> cases = {
        {"inside", {1, 1, 1}, {3, 4, 5}, {11, 12, 13}},
        {"x - 1 reaches the previous chunk", {1, 0, 0}, {-1, 0, 0}, {7, 0, 0}},
        {"x = 8 reaches the next chunk", {1, 1, 1}, {8, 3, 3}, {16, 11, 11}},
        {"y - 1", {1, 1, 1}, {3, -1, 3}, {11, 7, 11}},
        {"far below 0 on every axis", {1, 1, 1}, {-8, -8, -8}, {0, 0, 0}},
        {"x - 1 at the world's edge", {0, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},
        {"z far below 0, past the edge", {1, 1, 1}, {3, 3, -9}, {11, 11, -1}},
        {"x = 8 at the far edge", {2, 1, 1}, {8, 0, 0}, {24, 8, 8}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Block& read = (*world->GetChunk(c.chunk))(c.local.x, c.local.y, c.local.z);
        Block& expected = (*world)(c.world);
        // Addresses are compared, so the chunk must hand out the very block the world holds; an
        // equal copy would fail. Outside the world both reads must give the one shared bound
        // block.
        EXPECT_EQ(&read, &expected);
        if (!world->Contains(c.world.x, c.world.y, c.world.z)) {
            EXPECT_EQ(&read, &world->WorldBoundBlock());
        } else {
            EXPECT_EQ(read.WorldPosition(), c.world);
        }
    }
}

// A chunk without an object does not store the mark for later, so an object attached afterwards
// starts clean and has to be marked itself to get a mesh.
TEST_F(VoxelChunk, MarkingDirtyBeforeTheObjectExistsHasNoEffect) {
    auto world = AirWorld();
    Chunk& chunk = *world->GetChunk(0, 0, 0);
    chunk.SetDirty();
    chunk.RefreshChunkMesh();
    auto& object = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
    chunk.SetChunkObject(&object);
    EXPECT_EQ(object.GetChunk(), &chunk);
    EXPECT_FALSE(object.Dirty());
    Step();
    EXPECT_EQ(object.ChunkMesh().SubMeshCount(), 1);  // never built
}

TEST_F(VoxelChunk, AnObjectRebuildsOnceInTheLatePhaseHoweverOftenItWasMarked) {
    auto world = AirWorld();
    world->SetTypeAt(3, 3, 3, BlockType::Stone);
    ChunkObject& object = Meshed(*world);
    EXPECT_EQ(object.GetChunk(), world->GetChunk(0, 0, 0));
    EXPECT_EQ(world->GetChunk(0, 0, 0)->ChunkObject(), &object);
    // A lone cube shows 6 faces of 4 vertices: 24.
    ASSERT_EQ(object.ChunkMesh().VertexCount(), 24u);

    world->SetTypeAt(4, 3, 3, BlockType::Stone);
    for (int mark = 0; mark < 3; ++mark) world->GetChunk(0, 0, 0)->SetDirty();
    EXPECT_TRUE(object.Dirty());
    EXPECT_EQ(object.ChunkMesh().VertexCount(), 24u);  // not before the late phase
    Step();
    EXPECT_FALSE(object.Dirty());
    // Two touching cubes hide the 2 faces between them: 12 - 2 = 10 faces, 40 vertices.
    EXPECT_EQ(object.ChunkMesh().VertexCount(), 40u);
    EXPECT_EQ(object.ChunkCollider().VertexCount(), 40u);

    // The three marks were one: nothing rebuilds the next frame.
    object.ChunkMesh().Clear();
    // The mesh was emptied by hand, so another rebuild would bring the 40 vertices back.
    Step();
    EXPECT_EQ(object.ChunkMesh().VertexCount(), 0u);
}

TEST_F(VoxelChunk, AnEditRebuildsTheNeighbourChunkThatShowsItsFaces) {
    auto world = AirWorld({2, 1, 1});
    // Block 8 is the first of chunk 1 and touches block 7, the last of chunk 0, so the edit below
    // changes faces on both sides of the border.
    world->SetTypeAt(8, 3, 3, BlockType::Stone);
    ChunkObject& left = Meshed(*world, {0, 0, 0});
    ChunkObject& right = Meshed(*world, {1, 0, 0});
    ASSERT_EQ(right.ChunkMesh().VertexCount(), 24u);

    Block& block = (*world)(7, 3, 3);
    block.SetType(BlockType::Stone);
    // Given just the edited block, the world must also rebuild the chunk across the border. Each
    // cube then loses one face: 5 x 4 = 20 vertices.
    world->RefreshChunkMesh(&block);
    Step();
    EXPECT_EQ(left.ChunkMesh().VertexCount(), 20u);
    EXPECT_EQ(right.ChunkMesh().VertexCount(), 20u);  // its face toward x - 1 is gone
    // The sky pass lit the open cells; the faces show it.
    EXPECT_EQ(right.ChunkMesh().Colors32()[0].r, 255);
}

using Materials = std::vector<std::shared_ptr<platform::Material>>;

// Each call makes a distinct object, and Materials compare by pointer, so the tests can tell
// materials of the same name apart.
std::shared_ptr<platform::Material> MakeMaterial() { return std::make_shared<platform::Material>("Vertex Color"); }

// Returns the concrete type so that a caller can still set what only a drawing has, its number
// material.
template <class Data>
std::shared_ptr<Data> WorldWith(std::shared_ptr<platform::Material> opaque, std::shared_ptr<platform::Material> transparent) {
    auto data = std::make_shared<Data>();
    data->_opaqueMaterialAsset = std::move(opaque);
    data->_transparentMaterialAsset = std::move(transparent);
    return data;
}

// Needs an object that already has a MeshRenderer; a ChunkObject has one as soon as it is added.
Materials DrawnWith(const ChunkObject& object) { return object.GetComponent<platform::MeshRenderer>()->sharedMaterials; }

// The first object created fixes the set for later ones. Changing the world data alone has no
// effect on new objects; Clear must come between the change and the next object.
TEST_F(VoxelChunk, ChunkObjectsShareOneMaterialSetFromTheWorldDataUntilItIsCleared) {
    const auto opaque = MakeMaterial(), water = MakeMaterial();
    BaseWorldController::SetWorldData(WorldWith<WorldData>(opaque, water));
    auto& first = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
    EXPECT_EQ(DrawnWith(first), (Materials{opaque, water}));

    // Another world's data is not read while the set lives.
    const auto drawing = WorldWith<VoxelColoringColorNumberData>(MakeMaterial(), MakeMaterial());
    drawing->SetNumberMaterial(MakeMaterial());
    BaseWorldController::SetWorldData(drawing);
    auto& second = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
    EXPECT_EQ(DrawnWith(second), (Materials{opaque, water}));

    // Made from a template, as the world controller makes them.
    ChunkObject::Clear();
    engine().Prefabs().Register("Chunk", [](platform::GameObject& root) { root.AddComponent<ChunkObject>(); });
    auto& third = *platform::Instantiate("Chunk").GetComponent<ChunkObject>();
    EXPECT_EQ(DrawnWith(third), (Materials{drawing->OpaqueMaterial(), drawing->TransparentMaterial(), drawing->NumberMaterial()}));
}

// The position in the set matters: opaque, transparent, then number for a drawing. A missing
// transparent material leaves a null in its place, and a missing number material is replaced by
// the opaque one.
TEST_F(VoxelChunk, TheMaterialSetOfEachKindOfWorldData) {
    const auto opaque = MakeMaterial(), water = MakeMaterial(), number = MakeMaterial();
    const auto drawing = WorldWith<VoxelColoringColorNumberData>(opaque, water);
    drawing->SetNumberMaterial(number);
    const struct {
        const char* name;
        std::shared_ptr<const WorldData> data;
        Materials set;
        const char* logged;
    } cases[] = {
        {"a world", WorldWith<WorldData>(opaque, water), {opaque, water}, nullptr},
        {"a drawing", drawing, {opaque, water, number}, nullptr},
        {"a drawing without its number material",
         WorldWith<VoxelColoringColorNumberData>(opaque, water),
         {opaque, water, opaque},
         "has no number material; its numbered blocks draw with the opaque material"},
        {"a world without water", WorldWith<WorldData>(opaque, nullptr), {opaque, nullptr}, "has no transparent material"},
        {"no world data", nullptr, {}, "no world data to take the chunk materials from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the log and the material set would otherwise carry over from the previous case.
        log.Clear();
        ChunkObject::Clear();
        BaseWorldController::SetWorldData(c.data);
        auto& object = platform::GameObject::Create("Chunk").AddComponent<ChunkObject>();
        EXPECT_EQ(DrawnWith(object), c.set);
        const std::vector<platform::LogEntry> logged = log.Entries();
        // A null `logged` demands silence; otherwise exactly one entry is expected.
        ASSERT_EQ(logged.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(logged.front().text.find(c.logged), std::string::npos) << logged.front().text;
        }
    }
}

TEST_F(VoxelChunk, TheColliderFollowsTheRenderMeshAndWaterHasNone) {
    constexpr float kNothing = -1.0f;
    auto world = AirWorld();
    world->SetTypeAt(3, 1, 3, BlockType::Stone);
    ChunkObject& object = Meshed(*world);
    // The ray starts at y = 7.9 and reaches down to -2.1, below the lowest block. The result for a
    // miss, -1, cannot be mistaken for a block's top.
    const auto groundUnder = [](float x, float z) {
        platform::RaycastHit hit;
        return platform::Physics::Raycast({x, 7.9f, z}, {0.0f, -1.0f, 0.0f}, hit, 10.0f) ? hit.point.y : kNothing;
    };
    Step();
    // The block at y = 1 fills 1 to 2, so its top is at 2.
    EXPECT_NEAR(groundUnder(3.5f, 3.5f), 2.0f, 1e-4f);

    const struct {
        BlockType type;
        float ground;
    } edits[] = {{BlockType::Stone, 4.0f}, {BlockType::Water, 2.0f}, {BlockType::Air, 2.0f}};
    // The edits replace one another in the same cell. Stone comes first, so the water case also
    // shows that the stone's collision at 4 is gone and the ray falls through to 2.
    for (const auto& edit : edits) {
        world->SetTypeAt(3, 3, 3, edit.type);
        object.SetDirty();
        Step();
        EXPECT_NEAR(groundUnder(3.5f, 3.5f), edit.ground, 1e-4f) << static_cast<int>(edit.type);
    }
    // No block was placed in this column.
    EXPECT_EQ(groundUnder(5.5f, 5.5f), kNothing);

    // A chunk of air has no solid face, and its collider no shape (and nothing to complain about).
    world->SetTypeAt(3, 1, 3, BlockType::Air);
    object.SetDirty();
    Step();
    EXPECT_EQ(groundUnder(3.5f, 3.5f), kNothing);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u);
}

TEST_F(VoxelChunk, ADestroyedObjectIsForgottenByItsChunk) {
    auto world = AirWorld();
    ChunkObject& object = Meshed(*world);
    platform::Object::Destroy(&object.GetGameObject());
    // The destroy is checked after a frame has run. The chunk outlives its object, so it must drop
    // its pointer by then.
    Step();
    EXPECT_EQ(world->GetChunk(0, 0, 0)->ChunkObject(), nullptr);
    world->GetChunk(0, 0, 0)->SetDirty();  // no object: ignored
    world->GetChunk(0, 0, 0)->RefreshChunkMesh();
}

}  // namespace
}  // namespace games::voxel::testing
