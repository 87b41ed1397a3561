#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "VoxelTestSupport.h"
#include "games/voxel/runtime/CoroutineQueueManager.h"

namespace games::voxel::testing {
namespace {

// Frames at the tests' fixed dt of 1/60 s.
constexpr int kFallFrames = 15;    // 0.25 s
constexpr int kSpreadFrames = 30;  // 0.5 s

// A 24 x 16 x 24 world of air over a stone floor at y = 0, with the scene's water queue.
class VoxelWater : public VoxelTest {
protected:
    VoxelWater() {
        platform::GameObject::Create("Queues").AddComponent<CoroutineQueueManager>();
        world = MakeWorld({3, 2, 3});
        Fill(BlockType::Air);
        for (int z = 0; z < 24; ++z) {
            for (int x = 0; x < 24; ++x) world->SetTypeAt(x, 0, z, BlockType::Stone);
        }
    }

    void Fill(BlockType type) {
        for (int z = 0; z < 24; ++z) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 24; ++x) world->SetTypeAt(x, y, z, type);
            }
        }
    }

    bool IsWater(int x, int y, int z) const { return world->TypeAt(x, y, z) == BlockType::Water; }

    std::set<std::tuple<int, int, int>> WaterCells() const {
        std::set<std::tuple<int, int, int>> cells;
        for (int z = 0; z < 24; ++z) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 24; ++x) {
                    if (IsWater(x, y, z)) cells.insert({x, y, z});
                }
            }
        }
        return cells;
    }

    // The cells of layer y within `reach` axis-parallel steps of (cx, cz).
    static std::set<std::tuple<int, int, int>> Diamond(int cx, int y, int cz, int reach) {
        std::set<std::tuple<int, int, int>> cells;
        for (int dz = -reach; dz <= reach; ++dz) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (std::abs(dx) + std::abs(dz) <= reach) cells.insert({cx + dx, y, cz + dz});
            }
        }
        return cells;
    }

    std::unique_ptr<World> world;
};

TEST_F(VoxelWater, OnAFlatFloorItSpreadsAtMostThreeSteps) {
    ASSERT_TRUE((*world)(12, 1, 12).Create(BlockType::Water));
    Step(60 * 20);
    EXPECT_EQ(WaterCells(), Diamond(12, 1, 12, BlockBase::MaxWaterSteps));
}

TEST_F(VoxelWater, SpreadsOneSideEveryHalfSecondInOrder) {
    ASSERT_TRUE((*world)(12, 1, 12).Create(BlockType::Water));
    const struct { int x, z; } sides[] = {{11, 12}, {13, 12}, {12, 11}, {12, 13}};

    Step(kSpreadFrames - 1);
    EXPECT_EQ(WaterCells().size(), 1u);
    for (const auto& side : sides) {
        Step(1);
        EXPECT_TRUE(IsWater(side.x, 1, side.z)) << side.x << "," << side.z;
        Step(kSpreadFrames - 1);
    }
}

TEST_F(VoxelWater, FallsOneCellEveryQuarterSecondKeepingItsBudget) {
    ASSERT_TRUE((*world)(5, 10, 5).Create(BlockType::Water));
    for (int fallen = 1; fallen <= 9; ++fallen) {
        Step(kFallFrames - 1);
        EXPECT_TRUE(IsWater(5, 11 - fallen, 5)) << "before fall " << fallen;
        Step(1);
        EXPECT_TRUE(IsWater(5, 10 - fallen, 5)) << "after fall " << fallen;
        EXPECT_FALSE(IsWater(5, 11 - fallen, 5));
    }
    Step(60 * 20);
    EXPECT_EQ(WaterCells(), Diamond(5, 1, 5, BlockBase::MaxWaterSteps));
}

TEST_F(VoxelWater, RunsOverAnEdgeStraightDown) {
    for (int y = 1; y <= 3; ++y) world->SetTypeAt(12, y, 12, BlockType::Stone);
    ASSERT_TRUE((*world)(12, 4, 12).Create(BlockType::Water));

    Step(kSpreadFrames);
    EXPECT_TRUE(IsWater(11, 3, 12));  // beside and one down, not beside
    EXPECT_FALSE(IsWater(11, 4, 12));
    Step(kFallFrames);
    EXPECT_TRUE(IsWater(11, 2, 12));
}

TEST_F(VoxelWater, CellsOutsideTheWorldCountAsSolid) {
    Fill(BlockType::Air);  // no floor: the bottom layer lies on the world's bound
    ASSERT_TRUE((*world)(12, 0, 12).Create(BlockType::Water));
    Step(60 * 20);
    EXPECT_EQ(WaterCells(), Diamond(12, 0, 12, BlockBase::MaxWaterSteps));
}

TEST_F(VoxelWater, RemovingABlockStartsTheFirstWaterNeighbourAboveFirst) {
    world->SetTypeAt(12, 1, 12, BlockType::Stone);
    world->SetTypeAt(12, 2, 12, BlockType::Water);
    world->SetTypeAt(11, 1, 12, BlockType::Water);

    ASSERT_TRUE((*world)(12, 1, 12).Destroy(255));

    Step(kFallFrames);  // the water above falls into the hole
    EXPECT_TRUE(IsWater(12, 1, 12));
    EXPECT_FALSE(IsWater(12, 2, 12));
}

TEST_F(VoxelWater, WaterDestroyedLeavesAir) {
    world->SetTypeAt(3, 1, 3, BlockType::Water);
    ASSERT_TRUE((*world)(3, 1, 3).Destroy(255));
    Step(60 * 5);
    EXPECT_TRUE(WaterCells().empty());
}

// Flows hold their world's blocks: those running, falling or still queued when the world goes end
// without touching them.
TEST_F(VoxelWater, FlowsEndWithTheirWorld) {
    ASSERT_TRUE((*world)(5, 10, 5).Create(BlockType::Water));
    for (int x = 1; x < 23; ++x) ASSERT_TRUE((*world)(x, 1, 12).Create(BlockType::Water));
    CoroutineQueue& queue = CoroutineQueueManager::Instance()->WaterFlood();
    ASSERT_GT(queue.NumWaiting(), 0u);
    Step(kFallFrames);  // the falling one has started its next step outside the queue

    world.reset();
    Step(60 * 10);

    EXPECT_EQ(queue.NumActive(), 0u);
    EXPECT_EQ(queue.NumWaiting(), 0u);
}

}  // namespace
}  // namespace games::voxel::testing
