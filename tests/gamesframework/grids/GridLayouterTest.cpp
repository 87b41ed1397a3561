/*
 * Checks how one-line and two-line layouters turn the screen's aspect ratio and the viewport's
 * size into cell size, spacing, padding, content width and side margins. Each case sets the screen
 * and viewport, runs UpdateLayout once and reads the results back from the grid, the content and
 * the cell anchor. Expected values come from two columns of fractions per layouter, one for 4:3
 * and one for 16:9, with screens in between interpolated and others held at the nearer column. The
 * last test checks that refused input leaves the objects as they were.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GridTest.h"
#include "gamesframework/grids/OneLineGameGridLayouter.h"
#include "gamesframework/grids/TwoLineGameGridLayouter.h"

namespace gamesframework::testing {
namespace {

using platform::GridLayoutGroup;
using platform::LogLevel;

// One column of the layouters' fractions.
struct Column {
    // Fractions of the viewport's height, except horizontalMargin, which is a fraction of its
    // width. The constants below are filled by position, so the order of these fields matters.
    float cell, horizontalSpace, verticalSpace, top, bottom, horizontalMargin;
};
constexpr Column kOneLineMin{0.4922f, 0.07811214f, 0.0f, 0.253f, 0.253f, 0.07811214f};
constexpr Column kOneLineMax{0.5906f, 0.132f, 0.0f, 0.2306f, 0.1786f, 0.09372822f};
constexpr Column kTwoLineMin{0.28f, 0.06654586f, 0.05721f, 0.18f, 0.1173f, 0.22f};
constexpr Column kTwoLineMax{0.3226f, 0.06664916f, 0.05729f, 0.18f, 0.0773f, 0.2f};

class GridLayouterTest : public GridTest {
protected:
    // Sets the viewport and rows before the layouter runs, because it reads both. The layouter is
    // gone on return, so its verdict on the number of cells is kept in small.
    void Layout(bool twoLines, float cells, glm::vec2 viewportSize) {
        viewport.SetSizeDelta(viewportSize);
        SetRows(twoLines ? 2 : 1);
        std::unique_ptr<HorizontalGridLayouter> layouter;
        if (twoLines) {
            layouter = std::make_unique<TwoLineGameGridLayouter>(&cellAnchor, &grid, &content, cells, &viewport);
        } else {
            layouter = std::make_unique<OneLineGameGridLayouter>(&cellAnchor, &grid, &content, cells, &viewport);
        }
        layouter->UpdateLayout();
        small = layouter->IsNumberOfCellsSmall();
    }

    // The side margin as placed: the cell anchor's left edge in the content.
    float LeftMargin() const { return cellAnchor.AnchorMin().x * content.SizeDelta().x; }
    // The right margin runs from the anchor's right edge to the content's: with AnchorMax.x at 0.9
    // in a content of 1000 units it is 100.
    float RightMargin() const { return (1.0f - cellAnchor.AnchorMax().x) * content.SizeDelta().x; }

    bool small = false;
};

struct ScreenCase {
    const char* label;
    bool twoLines;
    int width, height;
    Column expected;
};

// 5:4 is 1.25, below 4:3, and takes the 4:3 column. 2:1 lies above 16:9 and takes the 16:9 one.
TEST_F(GridLayouterTest, ReferenceScreensUseTheirColumnExactlyAndOthersClampToTheNearest) {
    const ScreenCase cases[] = {
        {"one line, 4:3", false, 1024, 768, kOneLineMin},  {"one line, 16:9", false, 1920, 1080, kOneLineMax},
        {"one line, 5:4", false, 1280, 1024, kOneLineMin}, {"one line, 2:1", false, 2000, 1000, kOneLineMax},
        {"two lines, 4:3", true, 1024, 768, kTwoLineMin},  {"two lines, 16:9", true, 1920, 1080, kTwoLineMax},
        {"two lines, 5:4", true, 1280, 1024, kTwoLineMin}, {"two lines, 2:1", true, 2000, 1000, kTwoLineMax},
    };
    const float width = 1000.0f;
    const float height = 800.0f;
    const float cells = 40.0f;  // more than fit: the margins are the column's fraction
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.label);
        SetScreen(c.width, c.height);
        Layout(c.twoLines, cells, {width, height});

        const float cell = height * c.expected.cell;
        const float space = height * c.expected.horizontalSpace;
        EXPECT_EQ(grid.CellSize(), glm::vec2(cell, cell));
        EXPECT_EQ(grid.Spacing(), glm::vec2(space, height * c.expected.verticalSpace));
        // Padding is in whole units and the fraction is cut off: 800 * 0.253 = 202.4 becomes 202.
        EXPECT_EQ(grid.Padding().top, static_cast<int>(height * c.expected.top));
        EXPECT_EQ(grid.Padding().bottom, static_cast<int>(height * c.expected.bottom));
        EXPECT_FALSE(small);

        const float margin = width * c.expected.horizontalMargin;
        // On two lines the whole sum is halved, gaps included: 40 cells and 39 gaps give 20 cells
        // and 19.5 gaps, not 19.
        const float strip = (cell * cells + space * (cells - 1.0f)) / (c.twoLines ? 2.0f : 1.0f);
        EXPECT_FLOAT_EQ(content.SizeDelta().x, 2.0f * margin + strip);
        EXPECT_EQ(content.SizeDelta().y, height);
        EXPECT_NEAR(LeftMargin(), margin, 1e-2f);
        EXPECT_NEAR(RightMargin(), margin, 1e-2f);
    }
}

// With a height of 1000 the fractions can be read off directly: 0.5906 gives cells of 590.6, and
// paddings of 230.6 and 178.6 are cut to 230 and 178.
TEST_F(GridLayouterTest, OneLineOnWideScreenWithThousandUnitViewport) {
    SetScreen(1920, 1080);
    grid.SetPadding(platform::RectOffset{7, 9, 0, 0});
    Layout(false, 10.0f, {3000.0f, 1000.0f});
    EXPECT_FLOAT_EQ(grid.CellSize().x, 590.6f);
    EXPECT_FLOAT_EQ(grid.CellSize().y, 590.6f);
    EXPECT_FLOAT_EQ(grid.Spacing().x, 132.0f);
    EXPECT_EQ(grid.Spacing().y, 0.0f);
    EXPECT_EQ(grid.Padding(), (platform::RectOffset{7, 9, 230, 178}));  // side padding untouched
}

struct CountCase {
    const char* label;
    int screenWidth, screenHeight;
    float cells;
    bool fits;
    float marginFraction;  // of the viewport's width, when the cells do not fit
};

TEST_F(GridLayouterTest, FewCellsAreCentredInAViewportWideContentAndManyGetTheInterpolatedMargins) {
    // 16:9, viewport 2000 x 1000: cells of 590.6 spaced 132, so two fit.
    const float t = (1.5f - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f);  // a 3:2 screen
    // Two cells take 2 * 590.6 + 132 = 1313.2 of the 2000 units and fit. Three take 1771.8 + 264 =
    // 2035.8 and don't.
    const CountCase cases[] = {
        {"one", 1920, 1080, 1.0f, true, 0.0f},
        {"two, as many as fit", 1920, 1080, 2.0f, true, 0.0f},
        {"three, 16:9", 1920, 1080, 3.0f, false, kOneLineMax.horizontalMargin},
        {"thirty, 3:2", 1440, 960, 30.0f, false,
         kOneLineMin.horizontalMargin + (kOneLineMax.horizontalMargin - kOneLineMin.horizontalMargin) * t},
    };
    const float width = 2000.0f;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.label);
        SetScreen(c.screenWidth, c.screenHeight);
        Layout(false, c.cells, {width, 1000.0f});
        EXPECT_EQ(small, c.fits);
        // Taken from the grid as laid out, so the 3:2 case needs no expected cell size of its own.
        const float strip = grid.CellSize().x * c.cells + grid.Spacing().x * (c.cells - 1.0f);
        if (c.fits) {
            // When the cells fit, the content is as wide as the viewport and the free space is
            // split evenly: two cells leave (2000 - 1313.2) / 2 = 343.4 on each side.
            EXPECT_NEAR(content.SizeDelta().x, width, 1e-3f);
            EXPECT_NEAR(LeftMargin(), (width - strip) * 0.5f, 1e-2f);
            EXPECT_NEAR(RightMargin(), (width - strip) * 0.5f, 1e-2f);
            EXPECT_NEAR(cellAnchor.Size().x, strip, 1e-2f);
        } else {
            EXPECT_NEAR(LeftMargin(), width * c.marginFraction, 1e-2f);
            EXPECT_NEAR(RightMargin(), width * c.marginFraction, 1e-2f);
            EXPECT_NEAR(content.SizeDelta().x, 2.0f * width * c.marginFraction + strip, 1e-2f);
        }
    }
}

struct StripCase {
    const char* label;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Axis startAxis;
    // What the one-line length of the strip is divided by: 2 when the cells really stand in two
    // rows filled column by column, otherwise 1.
    float divisor;
};

TEST_F(GridLayouterTest, TwoLineStripOfFiveCellsIsHalvedOnlyWhenCellsFillColumnsFirst) {
    SetScreen(1920, 1080);
    const StripCase cases[] = {
        {"fixed rows, vertical start", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Axis::Vertical, 2.0f},
        {"fixed rows, horizontal start", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Axis::Horizontal, 1.0f},
        {"fixed columns, vertical start", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Axis::Vertical, 1.0f},
    };
    // With five cells of 322.6 and four gaps of about 66.65 the strip is about 1879.6 long, or
    // 939.8 when halved. Both are well below the viewport's 4000.
    const float a = 1000.0f * kTwoLineMax.cell;
    const float b = 1000.0f * kTwoLineMax.horizontalSpace;
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.label);
        viewport.SetSizeDelta({4000.0f, 1000.0f});  // wide enough for all five: the strip is centred
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(2);
        grid.SetStartAxis(c.startAxis);
        // Run directly and not through Layout, which calls SetRows before its layouter and so
        // doesn't take a constraint or start axis from the case.
        TwoLineGameGridLayouter(&cellAnchor, &grid, &content, 5.0f, &viewport).UpdateLayout();
        EXPECT_NEAR(cellAnchor.Size().x, (5.0f * a + 4.0f * b) / c.divisor, 1e-2f);
    }
}

// Each call has one thing wrong: a viewport without height, a negative count, no content, a screen
// without height. The viewport is given a valid size again after the first, so that a later
// refusal has its own cause.
TEST_F(GridLayouterTest, MissingObjectsOrSizesAreRefusedAndChangeNothing) {
    SetScreen(1920, 1080);
    viewport.SetSizeDelta({1000.0f, 0.0f});
    OneLineGameGridLayouter(&cellAnchor, &grid, &content, 3.0f, &viewport).UpdateLayout();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the viewport has no size"));

    viewport.SetSizeDelta({1000.0f, 500.0f});
    OneLineGameGridLayouter(&cellAnchor, &grid, &content, -1.0f, &viewport).UpdateLayout();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "numberOfCells is negative"));

    OneLineGameGridLayouter(&cellAnchor, &grid, nullptr, 3.0f, &viewport).UpdateLayout();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content is not set or was destroyed"));

    SetScreen(1920, 0);
    OneLineGameGridLayouter(&cellAnchor, &grid, &content, 3.0f, &viewport).UpdateLayout();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the screen has no size"));

    // Nothing is reset between the four calls, so these checks cover them together: the sizes,
    // padding and anchor must still be the ones the fixture began with.
    EXPECT_EQ(grid.CellSize(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(grid.Padding(), platform::RectOffset{});
    EXPECT_EQ(content.SizeDelta(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(cellAnchor.AnchorMin(), glm::vec2(0.0f, 0.0f));
}

}  // namespace
}  // namespace gamesframework::testing
