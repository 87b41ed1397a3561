/*
 * Checks the undo history together with the page whose tiles it keeps. The history only decides
 * which step is next, and the page changes the pixels when that step is applied to it. Dot paints
 * and records, Undo and Redo move through the steps, and Painted reads the result from the page.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/coloringbook/canvas/PaintPage.h"
#include "games/coloringbook/canvas/PaintStroke.h"
#include "games/coloringbook/canvas/UndoHistory.h"

namespace games::coloringbook {
namespace {

using platform::Color32;

constexpr Color32 kRed{255, 0, 0, 255};

// Each stroke is one dot in a tile of its own of a 256 x 64 page, so each step holds one tile.
class UndoHistoryTest : public ::testing::Test {
protected:
    // Dots 0 to 3 sit at x = 32, 96, 160 and 224, the last that fits a page 256 wide. EndGesture
    // closes the stroke and yields the step to record.
    void Dot(int n) {
        PaintStroke(page_, brush_, {1, 0, 0, 1}, nullptr, {32.0f + 64.0f * n, 32.0f});
        history_.Record(page_.EndGesture());
    }
    bool Painted(int n) const { return page_.Layer().Pixel(32 + 64 * n, 32) == kRed; }
    // The flag passed to Apply picks the side of the step: true puts back the pixels from before
    // it, and Redo passes false for those after it.
    void Undo() {
        const UndoStep* step = history_.Undo();
        ASSERT_NE(step, nullptr);
        page_.Apply(*step, true);
    }
    void Redo() {
        const UndoStep* step = history_.Redo();
        ASSERT_NE(step, nullptr);
        page_.Apply(*step, false);
    }

    PaintPage page_{256, 64, nullptr, nullptr};
    std::shared_ptr<const PaintBrush> brush_ = std::make_shared<PaintBrush>("dot", BrushKind::Solid, 4.0f / 64.0f, 1.0f, 1.0f, 0.25f);
    // Room for two one-tile steps.
    UndoHistory history_{2 * 2 * PaintTile::kBytes};
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsAndDropTheOldestPastTheBudget) {
    EXPECT_EQ(history_.ActiveStep(), nullptr) << "no step before the first stroke";
    Dot(0);
    Dot(1);
    // A step holds a tile from before and one from after, so three steps need six tiles against a
    // budget of four, and the oldest goes.
    Dot(2);
    EXPECT_EQ(history_.StepCount(), 2u) << "the first step is dropped";
    EXPECT_LE(history_.Bytes(), 2 * 2 * PaintTile::kBytes);

    Undo();
    EXPECT_FALSE(Painted(2));
    EXPECT_TRUE(Painted(1));
    Undo();
    EXPECT_FALSE(Painted(1));
    EXPECT_TRUE(Painted(0)) << "the dropped step can no longer be undone";
    EXPECT_EQ(history_.ActiveStep(), nullptr);
    // At the oldest kept step Undo returns null and leaves the steps that can be redone alone.
    EXPECT_EQ(history_.Undo(), nullptr);
    EXPECT_TRUE(history_.HasRedo());

    Redo();
    EXPECT_TRUE(Painted(1));
    EXPECT_FALSE(Painted(2));
    EXPECT_TRUE(history_.HasRedo());
    Dot(3);
    EXPECT_FALSE(history_.HasRedo()) << "a new step drops what was undone";
    EXPECT_EQ(history_.Redo(), nullptr);
    Undo();
    EXPECT_FALSE(Painted(3));
    EXPECT_TRUE(Painted(1));
}

// One dot needs two tiles and the budget holds one, so the history stays empty instead of going
// over its limit.
TEST_F(UndoHistoryTest, AStepLargerThanTheBudgetIsNotKept) {
    UndoHistory tiny(PaintTile::kBytes);
    PaintStroke(page_, brush_, {1, 0, 0, 1}, nullptr, {32, 32});
    tiny.Record(page_.EndGesture());
    EXPECT_EQ(tiny.StepCount(), 0u);
    EXPECT_EQ(tiny.Bytes(), 0u);
}

// The history shares its tiles by pointer, so painting over a recorded tile must work on a copy.
// Otherwise the kept dot would turn blue and a redo would bring back the wrong pixels.
TEST_F(UndoHistoryTest, AKeptStepDoesNotChangeWhenThePageIsPaintedAgain) {
    Dot(0);
    const PaintLayer::TilePtr after = history_.ActiveStep()->tiles.front().after;
    PaintStroke(page_, std::make_shared<PaintBrush>("big", BrushKind::Solid, 1.0f, 1.0f, 1.0f, 0.25f), {0, 0, 1, 1}, nullptr, {32, 32});
    // Row 32 times the tile's width plus column 32 gives the pixel, and each pixel takes four
    // bytes.
    const uint8_t* p = after->rgba.data() + (32 * PaintTile::kSize + 32) * 4;
    EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), kRed);
    EXPECT_EQ(page_.Layer().Pixel(32, 32), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace games::coloringbook
