/*
 * Exercises the voxel world's byte storage, the block records handed out over it, the chunk
 * lookups and the marking of chunks for a mesh refresh. A cell takes two bytes, type then light,
 * and can be reached through a record from the call operator or through byte access such as TypeAt
 * and SetLightAt. The tests write by one route and read by the other to show that both see the
 * same state. Positions outside the extents lead to one shared bound block.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "VoxelTestSupport.h"

namespace games::voxel::testing {
namespace {

using VoxelWorldBlocks = VoxelTest;

TEST_F(VoxelWorldBlocks, AFreshWorldIsZeroBytesReadAsDirtInTheDark) {
    auto world = MakeWorld();
    EXPECT_EQ(world->WorldVisibleSizeX(), 192);
    EXPECT_EQ(world->WorldVisibleSizeY(), 32);
    EXPECT_EQ(world->WorldVisibleSizeZ(), 192);
    // 192 * 32 * 192 cells at two bytes each: 1179648 * 2 = 2359296.
    EXPECT_EQ(world->WorldInBytes().size(), 2359296u);
    EXPECT_EQ(World::VisibleX(), 24);

    Block& block = (*world)(10, 20, 30);
    EXPECT_EQ(block.Type(), BlockType::Dirt);
    EXPECT_EQ(block.Light(), Block::MinLight);
    EXPECT_EQ(block.WorldPosition(), Vector3i(10, 20, 30));
    // Chunks are 8 blocks wide on each axis, so 10 / 8, 20 / 8 and 30 / 8 give chunk (1, 2, 3).
    EXPECT_EQ(block.Chunk(), world->GetChunk(1, 2, 3));
    // A second lookup returns the same record, so references held by callers keep seeing the cell.
    EXPECT_EQ(&(*world)(10, 20, 30), &block);
    EXPECT_EQ(world->WorldInBytes()[world->ByteIndex(10, 20, 30) + 1], 0);  // reading writes nothing
}

TEST_F(VoxelWorldBlocks, OutsideTheExtentsIsTheSharedWorldBoundBlock) {
    auto world = MakeWorld();
    // A full copy of the bytes, compared after the loop, to show that none of the writes outside
    // landed in some other cell.
    const std::vector<uint8_t> before(world->WorldInBytes().begin(), world->WorldInBytes().end());
    // The first six positions leave the world by one step on a single axis, the last one on all
    // three at once.
    const Vector3i outside[] = {{-1, 0, 0}, {192, 0, 0}, {0, 32, 0}, {0, 0, 192}, {0, -1, 0}, {0, 0, -1}, {-5, 40, 300}};
    for (const Vector3i& p : outside) {
        SCOPED_TRACE(p.ToString());
        Block& block = (*world)(p);
        EXPECT_EQ(&block, &world->WorldBoundBlock());
        EXPECT_EQ(block.Type(), BlockType::WorldBound);
        EXPECT_EQ(block.Light(), 255);
        EXPECT_EQ(block.Chunk(), nullptr);
        EXPECT_EQ(world->TypeAt(p.x, p.y, p.z), BlockType::WorldBound);
        EXPECT_EQ(world->LightAt(p.x, p.y, p.z), 255);

        world->Set(p, Block(BlockType::Stone, p.x, p.y, p.z));
        world->SetTypeAt(p.x, p.y, p.z, BlockType::Stone);
        world->SetLightAt(p.x, p.y, p.z, 51);
        world->UpdateBlockInWorldBytes(Block(BlockType::Stone, p.x, p.y, p.z));
        // The index of a position outside is zero, the same as for the first chunk, so a zero
        // index does not prove that a position lies inside.
        EXPECT_EQ(world->GetChunkIndex(p), Vector3i::zero);
    }
    EXPECT_EQ(world->WorldBoundBlock().Type(), BlockType::WorldBound);
    EXPECT_EQ(world->WorldBoundBlock().Light(), 255);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), world->WorldInBytes().begin()));
}

TEST_F(VoxelWorldBlocks, RecordsWriteThroughAndAgreeWithTheByteAccess) {
    auto world = MakeWorld({2, 2, 2});
    Block& block = (*world)(3, 4, 5);
    block.SetType(BlockType::Stone);
    const size_t index = world->ByteIndex(3, 4, 5);
    EXPECT_EQ(world->WorldInBytes()[index], static_cast<uint8_t>(BlockType::Stone));
    EXPECT_EQ(world->WorldInBytes()[index + 1], 51);  // the record's clamped light goes with its type

    // From here the writes go through the bytes while the record is already held, and the record
    // must follow.
    world->SetLightAt(3, 4, 5, 180);
    EXPECT_EQ(block.Light(), 180);
    world->SetTypeAt(3, 4, 5, BlockType::Sand);
    EXPECT_EQ(block.Type(), BlockType::Sand);

    // Without a record, the byte setters behave as a record's setters would.
    world->SetTypeAt(9, 9, 9, BlockType::Grass);
    EXPECT_EQ(world->WorldInBytes()[world->ByteIndex(9, 9, 9) + 1], 51);
    // 0 is raised to the minimum of 51, which is what the untouched cell already reads as, so its
    // byte stays 0.
    world->SetLightAt(9, 9, 10, 0);
    EXPECT_EQ(world->WorldInBytes()[world->ByteIndex(9, 9, 10) + 1], 0);  // 51 already: unchanged
    // Values above the range are cut to 255.
    world->SetLightAt(9, 9, 10, 999);
    EXPECT_EQ((*world)(9, 9, 10).Light(), 255);
    EXPECT_EQ((*world)(9, 9, 9).Type(), BlockType::Grass);
}

// The passed block is copied into the cell: a record fetched earlier stays valid and shows the new
// type and light, and later changes to the cell's record do not depend on the argument.
TEST_F(VoxelWorldBlocks, SetStoresACopyAtTheCell) {
    auto world = MakeWorld({2, 2, 2});
    Block& cached = (*world)(1, 1, 1);
    Block lit(BlockType::Air, 1, 1, 1);
    lit.SetLight(255);
    world->Set(1, 1, 1, lit);
    EXPECT_EQ(cached.Type(), BlockType::Air);
    EXPECT_EQ(cached.Light(), 255);

    world->Set(2, 2, 2, Block(BlockType::Height, 0, 0, 0));  // the cell's coordinates win
    Block& height = (*world)(2, 2, 2);
    EXPECT_EQ(height.WorldPosition(), Vector3i(2, 2, 2));
    EXPECT_EQ(height.Light(), 255);
    // The write must go to (2, 2, 2), where the block was stored, and not to the (0, 0, 0) it was
    // built with, which still reads as Dirt.
    height.SetType(BlockType::Brick);
    EXPECT_EQ(world->TypeAt(2, 2, 2), BlockType::Brick);
    EXPECT_EQ(world->TypeAt(0, 0, 0), BlockType::Dirt);
}

// Local coordinates may leave the chunk. Chunk (1, 0, 0) starts at x = 8, so local -1 is world 7
// in the chunk beside it, while local 8 is world 16, just past a world of 2 * 8 blocks.
TEST_F(VoxelWorldBlocks, ChunkLookupsAcrossTheBorderReachTheWorld) {
    auto world = MakeWorld({2, 2, 2});
    Chunk& chunk = *world->GetChunk(1, 0, 0);
    EXPECT_EQ(&chunk(-1, 0, 0), &(*world)(7, 0, 0));
    EXPECT_EQ(&chunk(8, 0, 0), &world->WorldBoundBlock());
    EXPECT_EQ(&chunk(0, -1, 0), &world->WorldBoundBlock());
    EXPECT_EQ(&chunk(2, 3, 4), &(*world)(10, 3, 4));
    EXPECT_EQ(chunk.Index(), Vector3i(1, 0, 0));
    // A missing chunk is a null pointer, unlike a missing block, which is the bound block.
    EXPECT_EQ(world->GetChunk(2, 0, 0), nullptr);
    // The remainders by 8: 15 gives 7, 8 gives 0, 11 gives 3.
    EXPECT_EQ(World::WorldToChunkPosition({15, 8, 11}), Vector3i(7, 0, 3));
}

// Covers a zero, a negative and an excessive count, each on a different axis.
TEST_F(VoxelWorldBlocks, ChunkCountsAreChecked) {
    for (const Vector3i& counts : {Vector3i{0, 4, 24}, Vector3i{24, -1, 24}, Vector3i{24, 4, 4096}}) {
        EXPECT_THROW(MakeWorld(counts), std::invalid_argument) << counts.ToString();
    }
}

// An all-solid world: the light passes change nothing, so only the refresh's own marks show.
class VoxelWorldRefresh : public VoxelTest, public ::testing::WithParamInterface<std::pair<Vector3i, std::vector<Vector3i>>> {};

TEST_P(VoxelWorldRefresh, MarksTheBlocksChunkAndTheNeighboursShowingItsFaces) {
    auto world = MakeWorld({4, 3, 4});
    AttachChunkObjects(*world);
    const auto& [position, expected] = GetParam();
    bool completed = false;

    // The callback runs before this call returns, as no frame is stepped before the check.
    world->RefreshChunkMesh(&(*world)(position), [&completed] { completed = true; });

    EXPECT_TRUE(completed);
    EXPECT_EQ(DirtyChunks(*world), expected);
}

// A block on a chunk's edge also marks the chunk across that edge. (15, 8, 11) is local (7, 0, 3)
// in chunk (1, 1, 1), so it adds x + 1 and y - 1; (11, 12, 11) is local (3, 4, 3) and adds none.
// (0, 0, 31) touches three edges, but they are the world's own border. The expected lists run by
// z, then y, then x.
INSTANTIATE_TEST_SUITE_P(Faces, VoxelWorldRefresh,
                         ::testing::Values(std::pair{Vector3i{15, 8, 11}, std::vector<Vector3i>{{1, 0, 1}, {1, 1, 1}, {2, 1, 1}}},
                                           std::pair{Vector3i{11, 12, 11}, std::vector<Vector3i>{{1, 1, 1}}},
                                           std::pair{Vector3i{8, 15, 8}, std::vector<Vector3i>{{1, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 2, 1}}},
                                           std::pair{Vector3i{0, 0, 31}, std::vector<Vector3i>{{0, 0, 3}}}));

// With a null block the completion callback is not called either, so a caller must not wait for
// it.
TEST_F(VoxelTest, RefreshWithoutBlockDoesNothing) {
    auto world = MakeWorld({2, 2, 2});
    AttachChunkObjects(*world);
    bool completed = false;
    world->RefreshChunkMesh(nullptr, [&completed] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(DirtyChunks(*world).empty());
}

}  // namespace
}  // namespace games::voxel::testing
