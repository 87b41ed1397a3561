/*
 * Checks where a grid layout group puts its children and what size it asks for. The fixture builds
 * one grid with five cells; a test changes the settings, runs the layout and then compares the
 * children with the column and row expected. Children keep their old rectangles until the layout
 * runs, so a forced rebuild or a stepped frame has to come between a change and its check.
 */
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace platform::testing {
namespace {

using Cell = glm::ivec2;  // column, row

// A 350 x 250 grid, pivot at its top-left, cells 100 x 50 spaced 10 x 5, padding left 5 and top 7:
// a flexible grid holds 3 columns and 4 rows.
class UiGridLayoutTest : public UiTest {
protected:
    // The initialiser for the rectangle reads the grid member, so the grid has to be declared
    // first: members are initialised in the order of their declaration. Of the 350 x 250, the
    // padding leaves 345 x 243; three columns take 320 and a fourth would need 430, four rows take
    // 215 and a fifth would need 270.
    UiGridLayoutTest() : grid(GameObject::Create("grid").AddComponent<GridLayoutGroup>()), rect(grid.GetRectTransform()) {
        rect.SetSizeDelta({350, 250});
        rect.SetPivot({0, 1});
        grid.SetCellSize({100, 50});
        grid.SetSpacing({10, 5});
        grid.SetPadding(RectOffset{5, 0, 7, 0});
        for (int i = 0; i < 5; ++i) AddCell();
    }

    // Cells start at 30 x 30, unlike the grid's cell size, so a child the layout has skipped can
    // be told from one it has placed.
    RectTransform& AddCell() {
        cells.push_back(&MakeRect(rect, "Cell " + std::to_string(cells.size()), {30, 30}));
        return *cells.back();
    }

    // The cell's top-left corner measured from the grid's top-left, x right and y down.
    static glm::vec2 TopLeftOf(const RectTransform& cell) { return {cell.OffsetMin().x, -cell.OffsetMax().y}; }

    ::testing::AssertionResult At(const RectTransform& cell, Cell expected, glm::vec2 start = {5, 7}) const {
        // One step is a cell plus its spacing, 100 + 10 across and 50 + 5 down, so cell (2, 1)
        // starts at (225, 62). This holds for the fixture's spacing only; a test that changes the
        // spacing compares corners directly.
        const glm::vec2 position = start + glm::vec2(expected) * glm::vec2(110, 55);
        if (!Near(TopLeftOf(cell), position)) {
            return ::testing::AssertionFailure() << cell.GetGameObject().Name() << " at " << TopLeftOf(cell).x << ", " << TopLeftOf(cell).y
                                                 << " instead of cell " << expected.x << ", " << expected.y;
        }
        if (!Near(cell.Size(), {100, 50})) return ::testing::AssertionFailure() << cell.GetGameObject().Name() << " not cell-sized";
        return ::testing::AssertionSuccess();
    }

    GridLayoutGroup& grid;
    RectTransform& rect;
    std::vector<RectTransform*> cells;
};

// The expected cells are listed in child order and counted from the grid's top-left, whichever
// corner the filling starts from.
struct GridCase {
    const char* label;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Corner corner;
    std::vector<Cell> expected;
};

TEST_F(UiGridLayoutTest, ArrangesChildrenByConstraintStartAxisAndCorner) {
    using C = GridLayoutGroup::Constraint;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Corner;
    // The flexible cases carry a count of 2 but fill three columns, so the count has no effect
    // there. A fixed count sets the other dimension by rounding up: five children in two columns
    // need three rows. A start corner belongs to the block of used cells, so from the lower right
    // the first child lands in row 1, not in the last row that would fit.
    const GridCase cases[] = {
        {"flexible, rows first", C::Flexible, 2, A::Horizontal, K::UpperLeft, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"two columns", C::FixedColumnCount, 2, A::Horizontal, K::UpperLeft, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"two rows, columns first", C::FixedRowCount, 2, A::Vertical, K::UpperLeft, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"two columns, columns first", C::FixedColumnCount, 2, A::Vertical, K::UpperLeft, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"flexible from the lower right", C::Flexible, 2, A::Horizontal, K::LowerRight, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
        {"two rows from the upper right", C::FixedRowCount, 2, A::Vertical, K::UpperRight, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}}},
        {"three rows from the lower left", C::FixedRowCount, 3, A::Horizontal, K::LowerLeft, {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {0, 0}}},
    };
    // The grid keeps its settings from one case to the next, so each case sets all four.
    for (const GridCase& c : cases) {
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(c.count);
        grid.SetStartAxis(c.axis);
        grid.SetStartCorner(c.corner);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_TRUE(At(*cells[i], c.expected[i])) << c.label;
    }
}

// The spare room is halved on both axes: (345 - 210) / 2 = 67.5 and (243 - 160) / 2 = 41.5.
TEST_F(UiGridLayoutTest, ChildAlignmentPlacesTheBlockOfCellsInsideThePadding) {
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The block is 210 x 160 in 345 x 243 of room.
    EXPECT_TRUE(At(*cells[0], {0, 0}, {5 + 67.5f, 7 + 41.5f}));
    // The fifth child stands alone in the last row and still starts in column 0: the block is
    // centred as a whole, not row by row.
    EXPECT_TRUE(At(*cells[4], {0, 2}, {5 + 67.5f, 7 + 41.5f}));
}

TEST_F(UiGridLayoutTest, PreferredSizeCountsTheColumnsAndRowsTheConstraintNeeds) {
    struct SizeCase {
        GridLayoutGroup::Constraint constraint;
        int count;
        int children;
        float preferredWidth, preferredHeight;
    };
    using C = GridLayoutGroup::Constraint;
    // For a flexible grid the preferred width comes from the child count, but the height from the
    // columns that fit the present width. Ten children ask for four columns, 435 wide, yet at a
    // width of 350 they stand in three columns and need ceil(10 / 3) = 4 rows, 222 high.
    const SizeCase cases[] = {
        {C::FixedRowCount, 2, 5, 5 + 3 * 100 + 2 * 10, 7 + 2 * 50 + 5},
        {C::FixedColumnCount, 2, 5, 5 + 2 * 100 + 10, 7 + 3 * 50 + 2 * 5},
        {C::Flexible, 2, 5, 5 + 3 * 100 + 2 * 10, 7 + 2 * 50 + 5},       // ceil(sqrt(5)) columns; 3 fit
        {C::Flexible, 2, 10, 5 + 4 * 100 + 3 * 10, 7 + 4 * 50 + 3 * 5},  // ceil(sqrt(10)) columns; 3 fit
    };
    // Cells are only added, so the child counts in the table must not go down from one case to the
    // next.
    for (const SizeCase& c : cases) {
        while (static_cast<int>(cells.size()) < c.children) AddCell();
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(c.count);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        EXPECT_FLOAT_EQ(grid.PreferredWidth(), c.preferredWidth) << c.children;
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), c.preferredWidth) << c.children;
        EXPECT_FLOAT_EQ(grid.PreferredHeight(), c.preferredHeight) << c.children;
    }
    // A count below 1 is refused: the 2 from the last case stays and the error names the object.
    grid.SetConstraintCount(0);
    EXPECT_EQ(grid.ConstraintCount(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GridLayoutGroup.SetConstraintCount: the count 0 for 'grid' is below 1"));
}

// The first two children drop out, so the third takes cell (0, 0) and the fifth takes (2, 0). The
// ignored child stays active and keeps its own size.
TEST_F(UiGridLayoutTest, InactiveAndIgnoredChildrenTakeNoCell) {
    cells[0]->GetGameObject().SetActive(false);
    cells[1]->GetGameObject().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_TRUE(At(*cells[2], {0, 0}));
    EXPECT_TRUE(At(*cells[4], {2, 0}));
    EXPECT_TRUE(Near(cells[1]->Size(), {30, 30}));
}

TEST_F(UiGridLayoutTest, LayoutRunsInTheFramesUiStepOnlyAfterAChange) {
    EXPECT_TRUE(Near(cells[1]->Size(), {30, 30}));  // nothing laid out before the frame's UI step
    Step();
    EXPECT_TRUE(At(*cells[1], {1, 0}));

    // Adding a child is enough to mark the layout, and the sixth cell completes the second row.
    RectTransform& added = AddCell();
    Step();
    EXPECT_TRUE(At(added, {2, 1}));

    // A child's own position does not mark the grid. Had the layout run, it would have put x back
    // to 5.
    cells[0]->SetAnchoredPosition({-500, 0});  // nothing marked: the next frames leave it alone
    Step(2);
    EXPECT_FLOAT_EQ(cells[0]->AnchoredPosition().x, -500);

    // A setter marks the grid by itself; the second column now starts at 5 + 100 + 20 = 125.
    grid.SetSpacing({20, 5});
    Step();
    EXPECT_TRUE(Near(TopLeftOf(*cells[1]), {125, 7}));

    cells[0]->GetGameObject().SetActive(false);
    // The vector keeps the order of creation while the layout follows the sibling order, which is
    // now 2, 3, 4, 5, 1. The moved cell is therefore last and takes column 1 of row 1.
    cells[1]->SetAsLastSibling();
    Step();
    EXPECT_TRUE(Near(TopLeftOf(*cells[2]), {5, 7}));
    EXPECT_TRUE(Near(TopLeftOf(*cells[1]), {5 + 120, 7 + 55}));  // the fifth of five
}

}  // namespace
}  // namespace platform::testing
