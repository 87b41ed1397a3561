/*
 * Runs the bulk edits of a colouring drawing on one small world and compares the block types, the
 * returned results, the dirty chunks and the log. The fixture draws kDrawing and then attaches
 * chunk objects, so that chunks found dirty later were marked by the edit under test. Restoring is
 * fed with world files built in memory from a second world, which the tests can cut short or give
 * other extents. A test that changes the world by hand before looking at dirty chunks has to
 * attach fresh objects first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VoxelTestSupport.h"
#include "games/voxel/world/ColoringBlockEdits.h"

namespace games::voxel {
namespace {

using B = BlockType;

// One block of every kind the edits tell apart, in a world of two chunks along x; the last two sit in
// the second chunk.
struct Cell {
    // Cells differ in x alone; Draw and Types put them at y = 1, z = 1. Blocks 0 to 7 lie in the
    // first chunk, so 9 and 10 are in the second.
    int x;
    B type;
};
const std::vector<Cell> kDrawing{{0, B::One},   {1, B::Sixteen}, {2, B::ColorOne}, {3, B::ColorSixteen},
                                 {4, B::Light}, {5, B::Stone},   {9, B::Three},    {10, B::Air}};

class ColoringBlockEditsTest : public testing::VoxelTest {
protected:
    // `edits` is built from `*world`, so `world` must stay declared before it: members are
    // initialised in the order of their declaration.
    ColoringBlockEditsTest() : world(MakeWorld({2, 1, 1})), edits(*world, recording.logger) {
        Draw(*world, kDrawing);
        AttachChunkObjects(*world);
    }

    // Writes the listed cells and leaves the rest as they are; it does not clear the target first.
    static void Draw(World& target, const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) target.SetTypeAt(cell.x, 1, 1, cell.type);
    }

    // Follows kDrawing's order, not x: index 6 is the block at x = 9.
    std::vector<B> Types() const {
        std::vector<B> types;
        for (const Cell& cell : kDrawing) types.push_back(world->TypeAt(cell.x, 1, 1));
        return types;
    }

    // A world file of the given block extents holding `cells`.
    std::vector<uint8_t> WorldFile(Vector3i chunks, const std::vector<Cell>& cells) {
        const std::unique_ptr<World> model = MakeWorld(chunks, "model");
        Draw(*model, cells);
        std::vector<uint8_t> file;
        // The header is three 4-byte extents, 12 bytes in all, lowest byte first: 16 is stored as
        // 16, 0, 0, 0. The block bytes follow directly.
        for (int extent : {model->WorldVisibleSizeX(), model->WorldVisibleSizeY(), model->WorldVisibleSizeZ()}) {
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(extent >> (8 * i)));
        }
        file.insert(file.end(), model->WorldInBytes().begin(), model->WorldInBytes().end());
        return file;
    }

    std::unique_ptr<World> world;
    ColoringBlockEdits edits;
};

TEST_F(ColoringBlockEditsTest, RewritesChangeOnlyTheirTypesAndMarkTheChunksOfChangedBlocks) {
    struct Case {
        const char* name;
        std::function<int(ColoringBlockEdits&)> edit;
        std::vector<B> types;  // after the edit, in kDrawing's order
        int changed;
    };
    const std::vector<Case> cases{
        {"colour to number",
         &ColoringBlockEdits::ColorToNumber,
         {B::One, B::Sixteen, B::One, B::Sixteen, B::Light, B::Stone, B::Three, B::Air},
         2},
        {"swap",
         &ColoringBlockEdits::SwapNumbersAndColors,
         {B::ColorOne, B::ColorSixteen, B::One, B::Sixteen, B::Light, B::Stone, B::ColorThree, B::Air},
         5},
        {"remove numbered",
         &ColoringBlockEdits::RemoveNumbered,
         {B::Air, B::Air, B::ColorOne, B::ColorSixteen, B::Light, B::Stone, B::Air, B::Air},
         3},
        {"remove lights",
         &ColoringBlockEdits::RemoveLights,
         {B::One, B::Sixteen, B::ColorOne, B::ColorSixteen, B::Air, B::Stone, B::Three, B::Air},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case. This is enough because the edits change no cell outside
        // kDrawing.
        Draw(*world, kDrawing);
        AttachChunkObjects(*world);  // clean ones
        EXPECT_EQ(c.edit(edits), c.changed);
        EXPECT_EQ(Types(), c.types);
        // The second chunk only holds a numbered block, which the last edit leaves alone.
        const std::vector<Vector3i> dirty =
            c.types[6] == B::Three ? std::vector<Vector3i>{{0, 0, 0}} : std::vector<Vector3i>{{0, 0, 0}, {1, 0, 0}};
        // The block at x = 9 is still Three after colour to number and after removing lights, so
        // the second chunk must stay clean there; swapping and removing numbers change it and mark
        // both chunks.
        EXPECT_EQ(DirtyChunks(*world), dirty);
    }
}

TEST_F(ColoringBlockEditsTest, SwappingTwiceRestoresTheDrawingAndColourToNumberUndoesASwapOfNumbers) {
    edits.SwapNumbersAndColors();
    edits.SwapNumbersAndColors();
    EXPECT_EQ(Types(), (std::vector<B>{B::One, B::Sixteen, B::ColorOne, B::ColorSixteen, B::Light, B::Stone, B::Three, B::Air}));

    // Colour to number loses which cells were painted: cells 2 and 3 become One and Sixteen and
    // stay numbers at the end. With no colours left, the swap turns every number into a colour and
    // the last call turns them back.
    edits.ColorToNumber();
    edits.SwapNumbersAndColors();
    edits.ColorToNumber();
    EXPECT_EQ(Types(), (std::vector<B>{B::One, B::Sixteen, B::One, B::Sixteen, B::Light, B::Stone, B::Three, B::Air}));
}

TEST_F(ColoringBlockEditsTest, CountsNumberedBlocksPerColourAndSkipsNumbersWithoutAColour) {
    std::vector<int32_t> counts{5, 0, 0};
    // Number n is counted at index n - 1: One raises 5 to 6 and Three sets index 2 to 1. ColorOne
    // adds nothing, being painted already.
    edits.AddNumberedBlockCounts(counts);
    EXPECT_EQ(counts, (std::vector<int32_t>{6, 0, 1}));  // added to what was there; Sixteen has no entry
    EXPECT_EQ(recording.destination->Count(logger::Level::Warning), 1u);
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Warning, "numbered blocks of number 16 are not counted"));

    // With no entries at all, every number in the drawing is reported, in one message and in
    // ascending order.
    std::vector<int32_t> none;
    edits.AddNumberedBlockCounts(none);
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Warning, "numbered blocks of number 1, 3, 16 are not counted"));
}

TEST_F(ColoringBlockEditsTest, RestoresNumberedAndColourBlocksFromTheWorldFile) {
    // The child painted, removed and built over the drawing.
    Draw(*world, {{0, B::ColorOne}, {1, B::Air}, {3, B::Stone}, {5, B::Air}, {9, B::ColorThree}});
    AttachChunkObjects(*world);
    // Cells 1 and 3 return to Sixteen and ColorSixteen although they were emptied and built over,
    // because the file's block decides. Cell 5 stays Air, since the file has Stone there.
    EXPECT_TRUE(edits.RestoreFromWorldFile(WorldFile({2, 1, 1}, kDrawing)));
    // Light and material blocks of the file are not copied; Air in the live world stays.
    EXPECT_EQ(Types(), (std::vector<B>{B::One, B::Sixteen, B::ColorOne, B::ColorSixteen, B::Light, B::Air, B::Three, B::Air}));
    EXPECT_EQ(DirtyChunks(*world), (std::vector<Vector3i>{{0, 0, 0}, {1, 0, 0}}));
    // A failed restore logs at Info level, so an entry there would mean it broke off.
    EXPECT_FALSE(recording.destination->Any(logger::Level::Info));
}

TEST_F(ColoringBlockEditsTest, AShortFileRestoresTheBlocksItHoldsAndLogsTheFailure) {
    Draw(*world, {{0, B::ColorOne}, {1, B::Air}, {9, B::ColorThree}});
    std::vector<uint8_t> file = WorldFile({2, 1, 1}, kDrawing);
    // Ends inside row y = 1, z = 1, after the bytes of x = 0 .. 3.
    file.resize(World::HeaderSizeInBytes + world->ByteIndex(4, 1, 1));
    EXPECT_FALSE(edits.RestoreFromWorldFile(file));
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Info, "[VoxelColoring] Reset Exception: "));
    EXPECT_EQ(world->TypeAt(0, 1, 1), B::One);
    EXPECT_EQ(world->TypeAt(1, 1, 1), B::Sixteen);
    // Blocks read before the end stay restored and are not rolled back; this one lies past the cut
    // and keeps its paint.
    EXPECT_EQ(world->TypeAt(9, 1, 1), B::ColorThree);

    recording.destination->Clear();
    // Seven bytes cannot hold the 12-byte header, so this fails before any block is read.
    EXPECT_FALSE(edits.RestoreFromWorldFile(std::vector<uint8_t>(7, 0)));
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Info,
                                                     "[VoxelColoring] Reset Exception: the world file is shorter than its 12-byte header"));
}

TEST_F(ColoringBlockEditsTest, AFileOfOtherExtentsIsRefusedBeforeAnyBlockChanges) {
    // Makes the world differ from the file, so that a block copied by mistake would show.
    edits.SwapNumbersAndColors();
    // Copies the bytes, so the comparison is with the state before the call. Both layouts hold
    // 1024 blocks, so the file's length cannot reveal the mismatch; the header's extents must be
    // compared.
    const std::vector<uint8_t> before(world->WorldInBytes().begin(), world->WorldInBytes().end());
    // The same number of blocks, laid out 8 x 8 x 16: read with the world's extents it would scramble.
    EXPECT_FALSE(edits.RestoreFromWorldFile(WorldFile({1, 1, 2}, kDrawing)));
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Warning, "the drawing's model is 8 x 8 x 16 blocks and the world 16 x 8 x 8"));
    EXPECT_EQ(std::vector<uint8_t>(world->WorldInBytes().begin(), world->WorldInBytes().end()), before);
}

}  // namespace
}  // namespace games::voxel
