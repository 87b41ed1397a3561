/*
 * Checks a voxel block on its own, as a cell of a world, and as a key into the catalogue of block
 * types. The world tests edit cells, then look at the call's result, the stored type and the
 * chunks marked dirty. The catalogue tests compare addresses of definitions, so a fallback counts
 * only if it is the very same object. BlockTypes::Instance() is shared state: a newly created
 * component takes it over, and destroying the catalogue leaves it null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "VoxelTestSupport.h"
#include "games/voxel/world/WorldData.h"

namespace games::voxel::testing {
namespace {

TEST(VoxelBlock, NewBlocksStartDarkExceptHeightAndWorldBound) {
    const std::pair<BlockType, int> cases[] = {{BlockType::Height, 255}, {BlockType::WorldBound, 255}, {BlockType::Air, 51},
                                               {BlockType::Water, 51},   {BlockType::Unknown, 51},     {BlockType::Dirt, 51}};
    for (const auto& [type, light] : cases) {
        EXPECT_EQ(Block(type, 1, 2, 3).Light(), light) << static_cast<int>(type);
    }
}

TEST(VoxelBlock, LightIsClampedTo51Through255) {
    Block block(BlockType::Air, 0, 0, 0);
    // The values 256 and -7 show that clamping comes before any narrowing: cut to eight bits they
    // would be 0 and 249, and so end up as 51 and 249 instead of 255 and 51.
    for (const auto& [requested, stored] : {std::pair{0, 51}, {50, 51}, {52, 52}, {255, 255}, {256, 255}, {-7, 51}}) {
        block.SetLight(requested);
        EXPECT_EQ(block.Light(), stored) << requested;
    }
}

TEST(VoxelBlock, CoordinatesMustFitSixteenBits) {
    // Both ends of the range are valid. One step past the top must throw, since a plain cast would
    // wrap 32768 to -32768 and name a different cell.
    EXPECT_NO_THROW(Block(BlockType::Air, 32767, -32768, 0));
    EXPECT_THROW(Block(BlockType::Air, 32768, 0, 0), std::invalid_argument);
    EXPECT_THROW(Block(BlockType::Air, 0, 0, -40000), std::invalid_argument);
}

using VoxelBlockInWorld = VoxelTest;

TEST_F(VoxelBlockInWorld, ALightChangeMarksTheChunkDirtyAndAnUnchangedOneDoesNot) {
    auto world = MakeWorld({1, 1, 1});
    AttachChunkObjects(*world);
    Block& block = (*world)(1, 1, 1);

    block.SetLight(51);             // already 51
    // Code that changes only the type has to ask for the mesh refresh itself.
    block.SetType(BlockType::Air);  // a type change alone marks nothing
    EXPECT_TRUE(DirtyChunks(*world).empty());

    block.SetLight(120);
    EXPECT_EQ(DirtyChunks(*world).size(), 1u);
    EXPECT_EQ(world->LightAt(1, 1, 1), 120);
}

TEST_F(VoxelBlockInWorld, CreateIsRefusedInTheTopLayerIntoSolidCellsAndOutsideTheWorld) {
    auto world = MakeWorld();
    // Both cells are emptied first, so the refusal at y = 31 is due to the layer and not to what
    // the cell holds; the same call succeeds one cell lower.
    world->SetTypeAt(5, 31, 5, BlockType::Air);
    world->SetTypeAt(5, 30, 5, BlockType::Air);

    EXPECT_FALSE((*world)(5, 31, 5).Create(BlockType::Stone));
    EXPECT_FALSE((*world)(6, 10, 6).Create(BlockType::Stone));  // Dirt is solid
    // One shared block stands for the cells outside the world, so an edit to it would show up at
    // all of those positions.
    EXPECT_FALSE(world->WorldBoundBlock().Create(BlockType::Stone));
    EXPECT_EQ(world->TypeAt(5, 31, 5), BlockType::Air);

    EXPECT_TRUE((*world)(5, 30, 5).Create(BlockType::Brick));
    EXPECT_EQ(world->TypeAt(5, 30, 5), BlockType::Brick);
}

TEST_F(VoxelBlockInWorld, DestroyEmptiesSolidAndWaterCellsOnly) {
    auto world = MakeWorld({2, 2, 2});
    world->SetTypeAt(1, 1, 1, BlockType::Air);
    world->SetTypeAt(2, 2, 2, BlockType::Water);

    EXPECT_FALSE((*world)(1, 1, 1).Destroy(200));
    EXPECT_FALSE(world->WorldBoundBlock().Destroy(200));
    EXPECT_EQ(world->WorldBoundBlock().Type(), BlockType::WorldBound);
    EXPECT_TRUE((*world)(3, 3, 3).Destroy(200));
    EXPECT_TRUE((*world)(2, 2, 2).Destroy(200));
    EXPECT_EQ(world->TypeAt(3, 3, 3), BlockType::Air);
    EXPECT_EQ(world->TypeAt(2, 2, 2), BlockType::Air);
}

TEST_F(VoxelBlockInWorld, WithoutCatalogueEveryTypeReadsTheEmptyDefinition) {
    auto world = MakeWorld({1, 1, 1});
    // Destroying at once, without a frame in between, leaves no instance for the next line. Lookup
    // still has to return a usable reference, and since the empty definition is not solid, solid
    // types stop being solid.
    platform::Object::DestroyImmediate(&catalogue->GetGameObject());
    ASSERT_EQ(BlockTypes::Instance(), nullptr);
    EXPECT_FALSE((*world)(0, 0, 0).IsSolid());
    EXPECT_EQ(&BlockTypes::Lookup(BlockType::Stone), &BlockTypes::EmptyDefinition());
}

using VoxelBlockCatalogue = VoxelTest;

TEST_F(VoxelBlockCatalogue, UnnamedAndUnfilledTypesReadAsTheUnknownEntry) {
    auto list = std::make_shared<BlockBaseList>();
    auto unknown = MakeDefinition("unknown", false);
    auto sixteen = MakeDefinition("sixteen", true);
    auto colorSixteen = MakeDefinition("colorSixteen", true);
    list->_list = {{BlockType::Unknown, unknown}, {BlockType::Sixteen, sixteen}, {BlockType::ColorSixteen, colorSixteen}};
    auto& fresh = platform::GameObject::Create("Fresh").AddComponent<BlockTypes>();
    fresh.CreateBlockBaseList(*list);

    EXPECT_EQ(&fresh.GetBlockType(BlockType::Unknown), unknown.get());
    EXPECT_EQ(&fresh.GetBlockType(static_cast<BlockType>(200)), unknown.get());
    EXPECT_EQ(&fresh.GetBlockType(BlockType::Stone), unknown.get());  // not filled
    EXPECT_EQ(&fresh.GetNumberBlock(5), unknown.get());
    EXPECT_EQ(&fresh.GetNumberBlock(160), unknown.get());
    // These numbers reach the Sixteen and ColorSixteen entries, while 5 and 160 above have no
    // entry in this list and end at Unknown.
    EXPECT_EQ(&fresh.GetBlockType(static_cast<BlockType>(143)), sixteen.get());
    EXPECT_EQ(&fresh.GetBlockType(static_cast<BlockType>(159)), colorSixteen.get());
    EXPECT_EQ(&fresh.GetNumberBlock(143), sixteen.get());
    EXPECT_EQ(BlockTypes::Instance(), &fresh);  // the last one woken
}

TEST_F(VoxelBlockCatalogue, LaterItemsReplaceEarlierOnesAndUnnamedTypesFillUnknown) {
    auto list = std::make_shared<BlockBaseList>();
    auto first = MakeDefinition("first", true);
    auto second = MakeDefinition("second", false);
    auto stray = MakeDefinition("stray", false);
    // Items are applied in order, so the second Stone wins. The number 42 has no name, so its
    // definition lands in the Unknown slot and then answers for 77 as well.
    list->_list = {{BlockType::Stone, first}, {BlockType::Stone, second}, {static_cast<BlockType>(42), stray}};
    catalogue->CreateBlockBaseList(*list);

    EXPECT_EQ(&catalogue->GetBlockType(BlockType::Stone), second.get());
    EXPECT_EQ(&catalogue->GetBlockType(BlockType::Unknown), stray.get());
    EXPECT_EQ(&catalogue->GetBlockType(static_cast<BlockType>(77)), stray.get());
}

TEST_F(VoxelBlockCatalogue, WithoutAnUnknownEntryTheEmptyDefinitionServes) {
    // This component is never filled, so the lookup falls through two levels: no entry for Dirt,
    // then none for Unknown.
    auto& fresh = platform::GameObject::Create("Fresh").AddComponent<BlockTypes>();
    EXPECT_EQ(&fresh.GetBlockType(BlockType::Dirt), &BlockTypes::EmptyDefinition());
    EXPECT_FALSE(BlockTypes::EmptyDefinition().IsSolid());
}

TEST_F(VoxelBlockCatalogue, FillsItselfFromTheSelectedWorldOneFrameAfterItsStart) {
    auto data = std::make_shared<WorldData>();
    data->_blockBaseListAsset = MakeBlockList();
    // The world is selected before the component exists, because nothing here calls
    // CreateBlockBaseList and the component has to find the list by itself.
    BaseWorldController::SetWorldData(data);
    auto& fresh = platform::GameObject::Create("Fresh").AddComponent<BlockTypes>();
    fresh.Construct(recording.logger);

    Step();  // Start
    // Code that asks during this first frame still gets a definition that is not solid.
    EXPECT_FALSE(fresh.GetBlockType(BlockType::Stone).IsSolid());
    Step();
    EXPECT_TRUE(fresh.GetBlockType(BlockType::Stone).IsSolid());
    EXPECT_FALSE(recording.destination->Any(logger::Level::Error));
}

TEST_F(VoxelBlockCatalogue, LogsWhenTheWorldHasNoBlockList) {
    // A world is selected but carries no list, which separates this failure from having no world
    // at all. The definitions the fixture filled in must survive it.
    BaseWorldController::SetWorldData(std::make_shared<WorldData>());
    catalogue->ResolveBlockBaseList();
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Error, "[BlockTypes] blockBaseList unavailable"));
    EXPECT_TRUE(catalogue->GetBlockType(BlockType::Stone).IsSolid());  // nothing filled, nothing lost
}

}  // namespace
}  // namespace games::voxel::testing
