/*
 * Checks the chunk renderer's light passes on small worlds: a column pass, a sky pass over the
 * columns around an edit, and a flood that carries light into covered cells. The first tests
 * compare single cells with values worked out by hand, through RefreshChunkMesh or a pass called
 * alone. The last one replays random edits on two equal worlds, one lit by the renderer and one by
 * plain Reference functions, and compares bytes, raised cells and dirty chunks. The dark level is
 * 51, and a flood loses 51 a step. The renderer's list of light blocks outlives a single pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "VoxelRendererSupport.h"
#include "games/voxel/world/BlockBase.h"

namespace games::voxel::testing {
namespace {

class VoxelLight : public RendererTest {
protected:
    // Stone up to `ground` (inclusive) in every column, the Height marker above it and air above that,
    // lit as the sky pass leaves them (255 above the ground, 51 in it).
    std::unique_ptr<World> GroundWorld(Vector3i chunks, int ground) {
        auto world = MakeWorld(chunks);
        const int sx = world->WorldVisibleSizeX(), sy = world->WorldVisibleSizeY(), sz = world->WorldVisibleSizeZ();
        // The upper corner of Fill is exclusive: with ground 10, stone fills y 0 to 10, the marker
        // sits at y 11 and air starts at y 12.
        Fill(*world, {0, 0, 0}, {sx, ground + 1, sz}, BlockType::Stone, 51);
        Fill(*world, {0, ground + 1, 0}, {sx, ground + 2, sz}, BlockType::Height, 255);
        Fill(*world, {0, ground + 2, 0}, {sx, sy, sz}, BlockType::Air, 255);
        return world;
    }

    // A copy, so a snapshot keeps its values while the world is edited afterwards.
    static std::vector<uint8_t> Bytes(const World& world) { return {world.WorldInBytes().begin(), world.WorldInBytes().end()}; }
};

struct ColumnCase {
    std::string name;
    std::vector<std::pair<int, BlockType>> cells;           // y and type, over a column of dark Air
    std::vector<std::tuple<int, BlockType, int>> expected;  // y, type, light afterwards
};

TEST_F(VoxelLight, TheColumnPassLightsDownToTheSurfaceAndMarksIt) {
    // The world is 32 cells high, so y 31 is the top layer. In the first case the pass lights 31
    // down to 11, makes 11 the marker and stops lighting at the stone at 10, so the air at 5 keeps
    // its 51. Water ends the lit part just as stone does.
    const std::vector<ColumnCase> cases = {
        {"ground up to 10",
         {{0, BlockType::Stone}, {10, BlockType::Stone}},
         {{31, BlockType::Air, 255},
          {12, BlockType::Air, 255},
          {11, BlockType::Height, 255},
          {10, BlockType::Stone, 51},
          {5, BlockType::Air, 51}}},
        {"water on the ground: the marker goes above it, the water keeps its light",
         {{9, BlockType::Stone}, {10, BlockType::Water}},
         {{11, BlockType::Height, 255}, {10, BlockType::Water, 51}, {9, BlockType::Stone, 51}}},
        {"an overhang is the surface; an old marker under it becomes air",
         {{20, BlockType::Stone}, {10, BlockType::Stone}, {11, BlockType::Height}},
         {{21, BlockType::Height, 255}, {20, BlockType::Stone, 51}, {15, BlockType::Air, 51}, {11, BlockType::Air, 51}}},
        {"a block in the top layer: nothing above it is written, nothing below lit",
         {{31, BlockType::Stone}},
         {{31, BlockType::Stone, 51}, {30, BlockType::Air, 51}, {0, BlockType::Air, 51}}},
        {"an open column is lit to the bottom", {}, {{31, BlockType::Air, 255}, {0, BlockType::Air, 255}}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = AirWorld({1, 4, 1});
        for (const auto& [y, type] : c.cells) world->SetTypeAt(3, y, 3, type);
        ChunkRenderer::UpdateHeightColumn(*world, 3, 3);
        for (const auto& [y, type, light] : c.expected) {
            EXPECT_EQ(world->TypeAt(3, y, 3), type) << "y " << y;
            EXPECT_EQ(world->LightAt(3, y, 3), light) << "y " << y;
        }
        EXPECT_EQ(world->LightAt(4, 20, 3), 51);  // other columns untouched
        EXPECT_EQ(world->WorldBoundBlock().Type(), BlockType::WorldBound);
    }
    auto world = AirWorld();
    ChunkRenderer::UpdateHeightColumn(*world, -1, 3);  // outside: nothing
    ChunkRenderer::UpdateHeightColumn(*world, 3, 8);
    EXPECT_EQ(world->LightAt(3, 0, 3), 51);
}

TEST_F(VoxelLight, RemovingTheTopBlockMakesTheCellTheLitSurface) {
    auto world = GroundWorld({2, 4, 2}, 10);
    Block& top = (*world)(8, 10, 8);
    top.SetType(BlockType::Air);
    // The passes run by the refresh read the cell's new type, so the type has to be set first.
    world->RefreshChunkMesh(&top);
    EXPECT_EQ(top.Type(), BlockType::Height);
    EXPECT_EQ(top.Light(), 255);
    EXPECT_EQ(world->TypeAt(8, 11, 8), BlockType::Air);  // the old marker
    EXPECT_EQ(world->LightAt(8, 11, 8), 255);
    EXPECT_EQ(world->TypeAt(8, 9, 8), BlockType::Stone);
    EXPECT_EQ(world->LightAt(8, 9, 8), 51);
    EXPECT_EQ(world->TypeAt(7, 11, 8), BlockType::Height);  // the neighbours keep theirs
}

TEST_F(VoxelLight, ATunnelFromASkyLitCellFallsBy51PerStep) {
    // Solid Dirt; a shaft open to the sky at (2, 5..31, 8) and a tunnel at y 5 along +x.
    auto world = MakeWorld({2, 4, 2});
    Fill(*world, {2, 5, 8}, {3, 32, 9}, BlockType::Air, 51);
    Fill(*world, {3, 5, 8}, {13, 6, 9}, BlockType::Air, 51);
    world->RefreshChunkMesh(&(*world)(2, 5, 8));

    // Step 4 would be offered 102 - 51 = 51, which is no more than the dark level, so the flood
    // ends after three raised cells.
    const std::vector<std::pair<int, int>> steps = {{0, 255}, {1, 204}, {2, 153}, {3, 102}, {4, 51}, {5, 51}};
    for (const auto& [step, light] : steps) EXPECT_EQ(world->LightAt(2 + step, 5, 8), light) << "step " << step;
    EXPECT_EQ(world->TypeAt(2, 5, 8), BlockType::Height);
    const std::vector<Vector3i> raised = {{3, 5, 8}, {4, 5, 8}, {5, 5, 8}};
    const auto lightning = ChunkRenderer::LightningBlocks();
    // Has to be read before the second flood, which starts the list afresh.
    EXPECT_EQ(std::vector<Vector3i>(lightning.begin(), lightning.end()), raised);

    // The flood only raises light: a second pass changes nothing.
    const auto before = Bytes(*world);
    ChunkRenderer::LightningFloodArea(*world, {2, 5, 8});
    EXPECT_EQ(Bytes(*world), before);
    EXPECT_TRUE(ChunkRenderer::LightningBlocks().empty());
}

TEST_F(VoxelLight, LavaLightsItselfAndTheCellAboveEvenUnderground) {
    auto world = GroundWorld({1, 4, 1}, 20);
    Fill(*world, {3, 5, 3}, {4, 8, 4}, BlockType::Air, 51);  // a shaft in the ground
    world->SetTypeAt(3, 4, 3, BlockType::Lava);
    world->RefreshChunkMesh(&(*world)(3, 4, 3));
    EXPECT_EQ(world->LightAt(3, 4, 3), 255);
    EXPECT_EQ(world->LightAt(3, 5, 3), 255);
    EXPECT_EQ(world->TypeAt(3, 5, 3), BlockType::Air);  // no marker under the surface
    EXPECT_EQ(world->LightAt(3, 6, 3), 204);            // flooded from the lit cell
    EXPECT_EQ(world->LightAt(3, 7, 3), 153);
}

TEST_F(VoxelLight, ALightBlockLightsTheOpenCellsWithinTwoAtEveryPass) {
    auto world = MakeWorld({2, 4, 2});  // solid Dirt
    Fill(*world, {3, 3, 3}, {12, 12, 12}, BlockType::Air, 51);
    world->SetTypeAt(7, 7, 7, BlockType::Light);
    // Five passes meet the same light block, yet it must be listed once below.
    for (int edit = 0; edit < 5; ++edit) world->RefreshChunkMesh(&(*world)(7 + edit % 2, 5, 7));

    EXPECT_EQ(world->LightAt(7, 7, 7), 255);
    // The distance of two holds on each axis by itself, so the corners (5,5,5) and (9,9,9) of the
    // cube are lit as well.
    for (const Vector3i& p : std::vector<Vector3i>{{5, 5, 5}, {9, 9, 9}, {7, 9, 5}, {6, 7, 8}}) {
        EXPECT_EQ(world->LightAt(p.x, p.y, p.z), 255) << p.ToString();
    }
    EXPECT_EQ(world->LightAt(10, 7, 7), 204);  // three away: the flood
    EXPECT_EQ(world->LightAt(11, 7, 7), 153);
    const auto lightBlocks = ChunkRenderer::LightBlocks();
    EXPECT_EQ(std::vector<Vector3i>(lightBlocks.begin(), lightBlocks.end()), (std::vector<Vector3i>{{7, 7, 7}}));

    // Known light blocks light at every pass, also far away from them.
    world->SetLightAt(8, 8, 8, 51);
    // This pass rebuilds the columns from x 10 on, so x 8 is outside them; it is relit through the
    // remembered light block.
    ChunkRenderer::UpdateHeightMap(*world, {15, 20, 15});
    EXPECT_EQ(world->LightAt(8, 8, 8), 255);

    // Once it is no Light block any more, the cave goes dark at the next edit.
    world->SetTypeAt(7, 7, 7, BlockType::Stone);
    world->RefreshChunkMesh(&(*world)(7, 5, 7));
    EXPECT_EQ(world->LightAt(8, 8, 8), 51);
    // The entry stays in the list and is passed over because of its type; Free is what empties the
    // list.
    EXPECT_EQ(ChunkRenderer::LightBlocks().size(), 1u);
    ChunkRenderer::Free();
    EXPECT_TRUE(ChunkRenderer::LightBlocks().empty());
}

TEST_F(VoxelLight, PassesNeverWriteTheSharedOutsideBlocks) {
    // A solid world: every top cell is under the bound, which is open in this catalogue.
    auto world = MakeWorld({1, 4, 1});
    world->SetTypeAt(0, 31, 0, BlockType::Lava);
    ChunkRenderer::UpdateHeightColumn(*world, 0, 0);
    // Around either corner the pass reaches past the world's edge on two sides.
    ChunkRenderer::UpdateHeightMap(*world, {0, 31, 0});
    ChunkRenderer::LightningFloodArea(*world, {0, 31, 0});
    ChunkRenderer::UpdateHeightMap(*world, {7, 0, 7});
    ChunkRenderer::LightningFloodArea(*world, {7, 0, 7});
    // Positions outside the world resolve to shared blocks, so one stray write would show at other
    // outside positions too.
    for (Block* shared : {&world->WorldBoundBlock(), &(*world)(0, 32, 0), &(*world)(-1, 0, 0)}) {
        EXPECT_EQ(shared->Type(), BlockType::WorldBound);
        EXPECT_EQ(shared->Light(), 255);
        EXPECT_FALSE(shared->visited);
    }
    EXPECT_EQ(world->UnknownBlock().Type(), BlockType::Unknown);
    EXPECT_EQ(world->UnknownBlock().Light(), 51);
    EXPECT_EQ(world->LightAt(0, 31, 0), 255);  // the lava under the bound
    EXPECT_EQ(world->LightAt(0, 30, 0), 51);   // nothing below the surface is lit
}

TEST_F(VoxelLight, ChunksWhoseLightChangedOnTheWayAreMarkedEvenWhenItEndsTheSame) {
    auto world = GroundWorld({2, 4, 2}, 10);
    AttachChunkObjects(*world);
    const auto before = Bytes(*world);
    // The columns are darkened and then lit again, so the light changes and returns to the same
    // bytes. With the ground at y 10, the lit cells lie in chunk layers 1 to 3.
    ChunkRenderer::UpdateHeightMap(*world, {4, 5, 4});  // columns 0..8: chunk columns 0 and 1
    EXPECT_EQ(Bytes(*world), before);
    std::vector<Vector3i> expected;
    for (int z = 0; z < 2; ++z) {
        for (int y = 1; y < 4; ++y) {
            for (int x = 0; x < 2; ++x) expected.push_back({x, y, z});
        }
    }
    EXPECT_EQ(DirtyChunks(*world), expected);  // the dark ground layer stays clean

    auto other = GroundWorld({2, 4, 2}, 10);
    AttachChunkObjects(*other);
    // A neighbour of a 255 cell is offered 204, less than the 255 the open cells already have.
    ChunkRenderer::LightningFloodArea(*other, {4, 5, 4});  // nothing to raise
    EXPECT_TRUE(DirtyChunks(*other).empty());
}

TEST_F(VoxelLight, PlacingWaterRelightsOnlyItsColumn) {
    auto world = GroundWorld({2, 4, 2}, 10);
    Fill(*world, {5, 11, 4}, {6, 12, 5}, BlockType::Air, 51);  // a dark cell beside it stays dark: no flood
    const auto before = Bytes(*world);
    Block& cell = (*world)(4, 11, 4);
    // The water takes the marker's cell at y 11, so the column pass puts the marker at y 12. A
    // flood would have raised the dark cell at x 5 to 204.
    BlockBase::SetBlockToWater(cell);
    EXPECT_EQ(cell.Type(), BlockType::Water);
    EXPECT_EQ(world->TypeAt(4, 12, 4), BlockType::Height);
    EXPECT_EQ(world->LightAt(4, 12, 4), 255);
    EXPECT_EQ(world->LightAt(5, 11, 4), 51);
    const auto after = Bytes(*world);
    for (int z = 0; z < 16; ++z) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (x == 4 && z == 4) continue;
                // Two bytes belong to a cell, and both must be unchanged outside the edited
                // column.
                const size_t i = world->ByteIndex(x, y, z);
                ASSERT_EQ(after[i], before[i]);
                ASSERT_EQ(after[i + 1], before[i + 1]);
            }
        }
    }
}

// ---- The passes against a direct transcription of their rules over block records ----------------

bool Open(const Block& block) { return !block.IsSolid() && block.Type() != BlockType::Water; }

// Walks one column from the top down. The first block that is not open sets `found`; below it the
// light is left alone, but old markers are still cleared.
void ReferenceColumn(World& world, int x, int z) {
    bool found = false;
    for (int y = world.WorldVisibleSizeY() - 1; y >= 0; --y) {
        Block& block = world(x, y, z);
        if (!Open(block)) {
            if (found) continue;
            Block& above = world(x, y + 1, z);
            if (!Open(above)) continue;
            // Above the top layer lies the shared bound, which has no chunk: the surface counts as
            // found, but nothing is written.
            if (above.Chunk() != nullptr) {
                // The walk has already passed this cell, so the clearing of old markers further
                // down cannot remove the new one.
                above.SetType(BlockType::Height);
                above.SetLight(255);
            }
            found = true;
        } else {
            if (!found) block.SetLight(255);
            if (block.Type() == BlockType::Height) block.SetType(BlockType::Air);
        }
    }
}

// Keeps every Light block met, repeats included.
void ReferenceSky(World& world, Vector3i p, std::vector<Block*>& lightBlocks) {
    // Ten by ten columns, from p - 5 to p + 4: x 4 gives -1 to 8.
    for (int x = p.x - 5; x <= p.x + 4; ++x) {
        for (int z = p.z - 5; z <= p.z + 4; ++z) {
            if (!world.Contains(x, 0, z)) continue;
            bool found = false;
            for (int y = world.WorldVisibleSizeY() - 1; y >= 0; --y) {
                Block& block = world(x, y, z);
                // Darkened first and lit again later. The change on the way marks the chunk dirty
                // even when the cell ends as bright as before, and the comparison of dirty chunks
                // depends on that.
                block.SetLight(0);
                if (!Open(block)) {
                    // Taken before the test of the cell above, so buried light blocks are kept
                    // too.
                    if (block.Type() == BlockType::Light) lightBlocks.push_back(&block);
                    Block& above = world(x, y + 1, z);
                    if (!Open(above)) continue;
                    const bool inside = above.Chunk() != nullptr;
                    if (!found) {
                        // Surface water is lit here, whereas the column pass leaves its light as
                        // it was.
                        if (block.Type() == BlockType::Water) block.SetLight(255);
                        if (inside) {
                            above.SetType(BlockType::Height);
                            above.SetLight(255);
                        }
                    }
                    // Not tied to `found`: lava in a cave lights itself and the open cell above
                    // it, without a marker.
                    if (block.Type() == BlockType::Lava) {
                        block.SetLight(255);
                        if (inside) above.SetLight(255);
                    }
                    found = true;
                } else {
                    if (!found) block.SetLight(255);
                    if (block.Type() == BlockType::Height) block.SetType(BlockType::Air);
                }
            }
        }
    }
    // Runs after the last column, since a column handled later would darken cells lit here. The
    // list also holds blocks from earlier calls, so lights far from p shine again.
    for (Block* light : lightBlocks) {
        // A remembered block may have been edited to another type since it was met.
        if (light->Type() != BlockType::Light) continue;
        light->SetLight(255);
        light->Chunk()->SetDirty();
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y) {
                for (int z = -2; z <= 2; ++z) {
                    Block& cell = world(light->Wx() + x, light->Wy() + y, light->Wz() + z);
                    if (cell.Chunk() == nullptr || cell.IsSolid()) continue;
                    cell.SetLight(255);
                    cell.Chunk()->SetDirty();
                }
            }
        }
    }
}

// Raises one cell and recurses into its six neighbours. `first` is given for the cell a flood
// starts from: that one keeps its light and passes it on, while a cell reached from it gets 51
// less.
void ReferenceFloodStep(World& world, int x, int y, int z, int light, Block* first, std::vector<Vector3i>& raised) {
    Block& block = first != nullptr ? *first : world(x, y, z);
    // Tested by type and not by position, because the random terrain puts WorldBound and Unknown
    // cells inside the world as well.
    if (block.visited || block.IsSolid() || block.Type() == BlockType::WorldBound || block.Type() == BlockType::Unknown) return;
    const int old = block.Light();
    if (first == nullptr) {
        light = static_cast<uint8_t>(light - 51);
        // 255 travels on as 204, 153 and 102; the next value, 51, is below 52 and ends the path.
        // Equal light ends it too, so repeating a flood raises nothing.
        if (light < 52 || light <= old) return;
        block.visited = true;
        block.SetLight(light);
        raised.push_back({x, y, z});
    }
    ReferenceFloodStep(world, x, y + 1, z, light, nullptr, raised);
    // Downward goes the light from before the raise, in the other five directions the raised
    // value; for the start cell the two are equal. The raised cells are compared in order, so the
    // order of these six calls is part of the rule.
    ReferenceFloodStep(world, x, y - 1, z, old, nullptr, raised);
    ReferenceFloodStep(world, x, y, z + 1, light, nullptr, raised);
    ReferenceFloodStep(world, x, y, z - 1, light, nullptr, raised);
    ReferenceFloodStep(world, x + 1, y, z, light, nullptr, raised);
    ReferenceFloodStep(world, x - 1, y, z, light, nullptr, raised);
    // The mark guards just the current path. Once it is cleared, a brighter path can raise the
    // cell again, which then appears in the list twice.
    block.visited = false;
}

std::vector<Vector3i> ReferenceFlood(World& world, Vector3i p) {
    std::vector<Vector3i> raised;
    // One column wider on each side than the sky pass, so cells that pass did not darken can feed
    // light back into its rim.
    for (int x = p.x - 6; x <= p.x + 5; ++x) {
        for (int z = p.z - 6; z <= p.z + 5; ++z) {
            // Starts one layer below the top; top cells can still be raised from a neighbour.
            // Columns outside the world give the bound block, on which the step returns at once.
            for (int y = world.WorldVisibleSizeY() - 2; y >= 0; --y) {
                Block& cell = world(x, y, z);
                ReferenceFloodStep(world, x, y, z, cell.Light(), &cell, raised);
            }
        }
    }
    return raised;
}

void RandomTerrain(World& world, std::mt19937& random) {
    // Both tables have 16 entries to match the draw modulo 16, and repeats set the odds: above the
    // ground 11 of 16 cells are air. The ground height runs from 4 to 23.
    const BlockType under[] = {BlockType::Stone,   BlockType::Stone,      BlockType::Stone, BlockType::Air,    BlockType::Air,
                               BlockType::Water,   BlockType::Lava,       BlockType::Light, BlockType::Height, static_cast<BlockType>(200),
                               BlockType::Unknown, BlockType::WorldBound, BlockType::Dirt,  BlockType::Stone,  BlockType::Air,
                               BlockType::Stone};
    const BlockType over[] = {BlockType::Air,   BlockType::Air,    BlockType::Air,   BlockType::Air, BlockType::Air, BlockType::Air,
                              BlockType::Air,   BlockType::Air,    BlockType::Air,   BlockType::Air, BlockType::Air, BlockType::Stone,
                              BlockType::Water, BlockType::Height, BlockType::Light, BlockType::Lava};
    for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
        for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
            const int ground = 4 + static_cast<int>(random() % 20);
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
                world.SetTypeAt(x, y, z, (y <= ground ? under : over)[random() % 16]);
                world.SetLightAt(x, y, z, static_cast<int>(random() % 256));
            }
        }
    }
}

TEST_F(VoxelLight, MatchTheRulesCellByCellOnRandomWorlds) {
    auto fast = MakeWorld({3, 4, 3}, "fast");
    auto reference = MakeWorld({3, 4, 3}, "reference");
    std::mt19937 terrain(2024);
    RandomTerrain(*fast, terrain);
    // Seeded again, so the second world draws the same cells as the first.
    terrain.seed(2024);
    RandomTerrain(*reference, terrain);
    AttachChunkObjects(*fast);
    AttachChunkObjects(*reference);

    // Grows over the whole run, because the renderer's own list also carries over from edit to
    // edit.
    std::vector<Block*> referenceLightBlocks;
    std::mt19937 random(99);
    const BlockType edits[] = {BlockType::Air, BlockType::Stone, BlockType::Water, BlockType::Light, BlockType::Lava};
    for (int edit = 0; edit < 40; ++edit) {
        SCOPED_TRACE(edit);
        // 3 x 4 x 3 chunks are 24 x 32 x 24 cells. The braces fix the order of the draws as x, y,
        // z.
        const Vector3i p{static_cast<int>(random() % 24), static_cast<int>(random() % 32), static_cast<int>(random() % 24)};
        const BlockType type = edits[random() % 5];
        fast->SetTypeAt(p.x, p.y, p.z, type);
        reference->SetTypeAt(p.x, p.y, p.z, type);
        // Edits 4, 9, 14 and so on, eight of the 40, check the column pass; the other 32 check the
        // sky pass and the flood.
        if (edit % 5 == 4) {
            ChunkRenderer::UpdateHeightColumn(*fast, p.x, p.z);
            ReferenceColumn(*reference, p.x, p.z);
        } else {
            ChunkRenderer::UpdateHeightMap(*fast, p);
            ReferenceSky(*reference, p, referenceLightBlocks);
            // Compared between the passes, so a difference is pinned to the sky pass before the
            // flood spreads it.
            ASSERT_EQ(Bytes(*fast), Bytes(*reference)) << "after the sky pass at " << p.ToString();
            ChunkRenderer::LightningFloodArea(*fast, p);
            const std::vector<Vector3i> raised = ReferenceFlood(*reference, p);
            const auto lightning = ChunkRenderer::LightningBlocks();
            ASSERT_EQ(std::vector<Vector3i>(lightning.begin(), lightning.end()), raised);
        }
        ASSERT_EQ(Bytes(*fast), Bytes(*reference)) << "at " << p.ToString();
        ASSERT_EQ(DirtyChunks(*fast), DirtyChunks(*reference));
        Step();  // the dirty chunks rebuild and start clean
    }
    // The list holds each light block once, in the order first met.
    std::vector<Vector3i> once;
    for (Block* block : referenceLightBlocks) {
        if (std::find(once.begin(), once.end(), block->WorldPosition()) == once.end()) once.push_back(block->WorldPosition());
    }
    const auto lightBlocks = ChunkRenderer::LightBlocks();
    EXPECT_EQ(std::vector<Vector3i>(lightBlocks.begin(), lightBlocks.end()), once);
    // Guards the test itself: the run must have met many light blocks, and some of them
    // repeatedly, or the comparison of the lists would show little.
    EXPECT_GT(once.size(), 10u);
    EXPECT_GT(referenceLightBlocks.size(), once.size());
}

}  // namespace
}  // namespace games::voxel::testing
