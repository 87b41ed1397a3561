/*
 * Checks a scrolling grid that makes one slot per record but only as many cells as can show at
 * once, and moves those cells between slots as the content scrolls. The fixture resolves the data
 * source's factory from a container, populates the grid and then runs the recycling coroutine on
 * an owner component. A test moves the content, steps a frame and compares which slots hold cells,
 * which record each shows and whether the cell objects are still the same ones. Later tests cover
 * the ends of the list, timed moves, clean-up and failed population.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GridTest.h"
#include "gamesframework/grids/GridLayoutDataSource.h"
#include "gamesframework/grids/GridLayoutInstaller.h"
#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/grids/IGridCellData.h"
#include "platform/di/Container.h"

namespace gamesframework::testing {
namespace {

using platform::LogLevel;

// The index equals the record's place in the list, so a cell's record can be compared directly
// with its slot number.
struct Entry : IGridCellData {
    explicit Entry(int index) : index(index) {}
    int index;
};

// Something the cell template is injected with.
struct CellService {};

// A cell that remembers what was injected and counts its updates, so a test can tell a cell that
// was handed over from one that stayed in place.
class TestCell : public platform::Component, public IGridCell {
public:
    void Construct(CellService& injected) { service = &injected; }

    std::shared_ptr<IGridCellData> CellData() const override { return data; }
    void SetCellData(std::shared_ptr<IGridCellData> cellData) override { data = std::move(cellData); }
    platform::Transform& Transform() const override { return GetTransform(); }
    // Only this path counts. A plain SetCellData changes the record without raising updates.
    void UpdateCell(std::shared_ptr<IGridCellData> cellData) override {
        SetCellData(std::move(cellData));
        ++updates;
    }

    // The cast is unchecked: a cell may be asked for its record only after it was given one, and
    // that record must be an Entry.
    int Record() const { return static_cast<const Entry&>(*data).index; }

    CellService* service = nullptr;
    std::shared_ptr<IGridCellData> data;
    int updates = 0;
};

// Coroutines are started on a component, and this one exists only to host them.
struct RoutineOwner : platform::Component {};

// A 500-wide viewport over cells 80 wide spaced 20: five columns fit, six can show at once.
class GridLayoutDataSourceTest : public GridTest {
protected:
    static constexpr float kColumn = 100.0f;

    GridLayoutDataSourceTest() {
        // The anchors stretch the cell over its parent, so a cell placed in a slot with zero
        // offsets fills it exactly.
        engine().Prefabs().Register("GridCell", [](platform::GameObject& root) {
            platform::RectTransform& rect = root.AddRectTransform();
            rect.SetAnchorMin({0.0f, 0.0f});
            rect.SetAnchorMax({1.0f, 1.0f});
            root.AddComponent<TestCell>();
        });
        container.Bind<CellService>().AsSingle();
        // The installer provides the factory that Make resolves, and the binding above supplies
        // what TestCell's Construct asks for.
        container.Install<GridLayoutInstaller>();
        viewport.SetSizeDelta({500.0f, 300.0f});
        grid.SetCellSize({80.0f, 80.0f});
        grid.SetSpacing({20.0f, 0.0f});
        Step();
    }

    // Builds a data source over a content just wide enough for the columns, rounding up: 101
    // entries on 2 rows take (101 + 1) / 2 = 51 columns, or 5100 units. Records are appended, so a
    // test that calls this twice has to clear them in between. Nothing is populated yet.
    void Make(int entries, int rows = 1, std::string prefab = "GridCell") {
        SetRows(rows);
        content.SetSizeDelta({kColumn * static_cast<float>((entries + rows - 1) / rows), 300.0f});
        for (int i = 0; i < entries; ++i) records.push_back(std::make_shared<Entry>(i));
        source = container.Resolve<GridLayoutDataSource::Factory>().Create(prefab, records, &cellAnchor, &grid, &content, &viewport);
    }

    // The cells must exist before the recycling starts, since the routine only moves cells that
    // are already there.
    void PopulateAndRecycle() {
        source->PopulateCellGrid();
        recycling = owner.StartCoroutine(source->RecycleList());
    }

    // The content moves left, to negative x, to show later columns. The step gives the recycling
    // routine a frame to react.
    void ScrollTo(float x) {
        content.SetAnchoredPosition({x, 0.0f});
        Step();
    }

    // An empty slot gives null, because a dynamic_cast of a null pointer is null.
    TestCell* CellAt(int slot) const { return dynamic_cast<TestCell*>(source->GetCell(slot)); }
    std::vector<TestCell*> CellsAt(int first, int count) const {
        std::vector<TestCell*> cells;
        for (int i = 0; i < count; ++i) cells.push_back(CellAt(first + i));
        return cells;
    }
    // Counts the cell objects in the hierarchy itself, independent of what GetCell reports.
    size_t RealCells() const { return cellAnchor.GetGameObject().GetComponentsInChildren<TestCell>().size(); }

    // Exactly the slots first..last hold a cell, each showing its own slot's record under that slot.
    ::testing::AssertionResult ShowsExactly(int first, int last) const {
        for (int slot = 0; slot < static_cast<int>(records.size()); ++slot) {
            TestCell* cell = CellAt(slot);
            const bool visible = slot >= first && slot <= last;
            if (!visible) {
                if (cell) return ::testing::AssertionFailure() << "slot " << slot << " out of view holds a cell";
                continue;
            }
            if (!cell) return ::testing::AssertionFailure() << "visible slot " << slot << " holds no cell";
            if (cell->Record() != slot) return ::testing::AssertionFailure() << "slot " << slot << " shows record " << cell->Record();
            if (cell->GetTransform().Parent()->GetGameObject().Name() != "Cell " + std::to_string(slot)) {
                return ::testing::AssertionFailure() << "the cell of slot " << slot << " is not under it";
            }
        }
        // The loop trusts GetCell. This count also catches a cell left under a slot that GetCell
        // reports as empty.
        if (RealCells() != static_cast<size_t>(last - first + 1)) {
            return ::testing::AssertionFailure() << RealCells() << " cells are parked in slots";
        }
        return ::testing::AssertionSuccess();
    }

    platform::Container container{&engine().ApplicationContainer()};
    RoutineOwner& owner = platform::GameObject::Create("Owner").AddComponent<RoutineOwner>();
    std::vector<std::shared_ptr<IGridCellData>> records;
    // Declared after the container and the records, so it is destroyed before them.
    std::unique_ptr<GridLayoutDataSource> source;
    platform::Coroutine recycling;
};

TEST_F(GridLayoutDataSourceTest, FewerEntriesThanFitGetOneInjectedCellEachAndNeverRecycle) {
    Make(3);
    PopulateAndRecycle();
    ASSERT_TRUE(ShowsExactly(0, 2));
    const std::vector<TestCell*> cells = CellsAt(0, 3);
    for (TestCell* cell : cells) {
        EXPECT_EQ(cell->updates, 1);
        EXPECT_EQ(cell->service, &container.Resolve<CellService>());
        EXPECT_EQ(cell->GetGameObject().GetRectTransform()->OffsetMin(), glm::vec2(0.0f, 0.0f));
        EXPECT_EQ(cell->GetGameObject().GetRectTransform()->OffsetMax(), glm::vec2(0.0f, 0.0f));
    }
    // Three columns take 300 of the 500 units, so there is no spare slot to recycle into. Even at
    // -1000, where the strip is wholly out of view, the cells stay put without an update.
    for (float x : {-150.0f, -1000.0f, 200.0f, 0.0f}) {
        ScrollTo(x);
        EXPECT_TRUE(ShowsExactly(0, 2)) << "at " << x;
        EXPECT_EQ(CellsAt(0, 3), cells);
        for (TestCell* cell : cells) EXPECT_EQ(cell->updates, 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GridLayoutDataSourceTest, ScrollingOneColumnHandsTheLeavingCellToTheEnteringSlot) {
    Make(100);
    PopulateAndRecycle();
    ASSERT_TRUE(ShowsExactly(0, 5));
    const std::vector<TestCell*> cells = CellsAt(0, 6);

    // One column to the left: slot 0 leaves and slot 6 enters, so the first cell gets its second
    // update and the other five keep their first.
    ScrollTo(-kColumn);
    EXPECT_TRUE(ShowsExactly(1, 6));
    EXPECT_EQ(CellAt(6), cells[0]);
    EXPECT_EQ(cells[0]->updates, 2);
    for (int k = 1; k < 6; ++k) EXPECT_EQ(cells[k]->updates, 1) << "a cell that stayed in view was updated";

    ScrollTo(-1.5f * kColumn);  // within the same column: nothing moves
    EXPECT_TRUE(ShowsExactly(1, 6));
    EXPECT_EQ(cells[0]->updates, 2);

    // Scrolling back hands the same cell from slot 6 to slot 0, which restores the starting
    // arrangement.
    ScrollTo(0.0f);
    EXPECT_TRUE(ShowsExactly(0, 5));
    EXPECT_EQ(CellsAt(0, 6), cells);
}

TEST_F(GridLayoutDataSourceTest, AJumpFarAlongTheListHandsTheCellsOverInOrder) {
    Make(100);
    PopulateAndRecycle();
    const std::vector<TestCell*> cells = CellsAt(0, 6);

    // x = W/2 - (s*i + p*(i-1) + (w - (p*n + s*(n+1))) / 2) = 250 - (4000 + 980 - 40) for i = 50
    source->CenterListOnCell(50);
    // Here the sum in brackets is 4940. At -4690 the view starts 46.9 columns in, so slot 46 is
    // the first to show.
    EXPECT_EQ(content.LocalPosition().x, -4690.0f);
    Step();
    EXPECT_TRUE(ShowsExactly(46, 51));
    EXPECT_EQ(CellsAt(46, 6), cells);

    // An index of -1 is treated as 0: 250 - (0 - 20 - 40) = 310. The range is then held at slot 0,
    // although the content lies right of its start.
    source->CenterListOnCellIfOutside(-1);
    EXPECT_EQ(content.LocalPosition().x, 310.0f);
    Step();
    EXPECT_TRUE(ShowsExactly(0, 5));
    EXPECT_EQ(CellsAt(0, 6), cells);
}

TEST_F(GridLayoutDataSourceTest, ReaddingTheCellsWhileScrolledFillsTheVisibleSlotsAndEmptiesTheOthers) {
    Make(100);
    source->PopulateCellGrid();
    const std::vector<TestCell*> cells = CellsAt(0, 6);
    content.SetAnchoredPosition({-10.0f * kColumn, 0.0f});
    // No recycling routine is running yet, so this call alone must move the cells to slots 10 to
    // 15.
    source->AddReusableCellsToView();
    EXPECT_TRUE(ShowsExactly(10, 15));
    EXPECT_EQ(CellsAt(10, 6), cells);

    // The slots the cells left are free again, so scrolling back brings every cell along.
    recycling = owner.StartCoroutine(source->RecycleList());
    ScrollTo(0.0f);
    EXPECT_TRUE(ShowsExactly(0, 5));
    EXPECT_EQ(CellsAt(0, 6), cells);
}

struct ScrollCase {
    float x;
    int first;
};

TEST_F(GridLayoutDataSourceTest, TheVisibleRangeIsClampedToTheListAtBothEnds) {
    Make(100);
    // Side margins of a quarter of the content on each side.
    content.SetSizeDelta({20000.0f, 300.0f});
    // The anchors leave 5000 units free on each side, so the first column starts at 5000 in the
    // content and comes to the viewport's left edge at x = -5000.
    cellAnchor.SetAnchorMin({0.25f, 0.0f});
    cellAnchor.SetAnchorMax({0.75f, 1.0f});
    content.SetAnchoredPosition({-5000.0f, 0.0f});
    PopulateAndRecycle();
    ASSERT_TRUE(ShowsExactly(0, 5));
    // The first slot is floor((-x - 5000) / 100) held between 0 and 100 - 6 = 94. So -14350 gives
    // 93.5 and starts at 93, while -30000 gives 250 and stops at 94.
    const ScrollCase cases[] = {
        {-5150.0f, 1}, {300.0f, 0}, {-14400.0f, 94}, {-14350.0f, 93}, {-30000.0f, 94}, {-5000.0f, 0}, {-9990.0f, 49}, {1e9f, 0},
    };
    for (const ScrollCase& c : cases) {
        ScrollTo(c.x);
        EXPECT_TRUE(ShowsExactly(c.first, c.first + 5)) << "at " << c.x;
    }
}

TEST_F(GridLayoutDataSourceTest, WithTwoRowsTheVisibleRangeStartsAtAnEvenIndex) {
    Make(100, 2);
    PopulateAndRecycle();
    ASSERT_TRUE(ShowsExactly(0, 11));
    // A column holds two slots, so the first slot is twice the column: -370 is column 3, slot 6.
    // At -4800, column 48 would give 96, but twelve cells have to fit, so the range stops at 100 -
    // 12 = 88.
    const ScrollCase cases[] = {{-150.0f, 2}, {-370.0f, 6}, {-1234.0f, 24}, {-4800.0f, 88}, {100.0f, 0}, {-2000.0f, 40}};
    for (const ScrollCase& c : cases) {
        ScrollTo(c.x);
        EXPECT_TRUE(ShowsExactly(c.first, c.first + 11)) << "at " << c.x;
    }
}

struct ListEndCase {
    int entries;
    int rows;
    // Lets a failing case print its numbers in words.
    friend std::ostream& operator<<(std::ostream& out, const ListEndCase& c) {
        return out << c.entries << " entries on " << c.rows << " rows";
    }
};

class GridLayoutDataSourceListEndTest : public GridLayoutDataSourceTest, public ::testing::WithParamInterface<ListEndCase> {};

// A viewport one column wide: two columns can show at once, so `2 * rows` cells are made. Scrolling one
// column at a time, the range starts at the column in view until it holds the last entries.
TEST_P(GridLayoutDataSourceListEndTest, ScrollingColumnByColumnReachesTheLastEntry) {
    const auto [entries, rows] = GetParam();
    // Narrowed before the grid is populated, since the viewport's width decides how many cells are
    // made.
    viewport.SetSizeDelta({kColumn, 300.0f});
    Make(entries, rows);
    PopulateAndRecycle();
    const int shown = std::min(2 * rows, entries);
    const std::vector<TestCell*> cells = CellsAt(0, shown);
    const int columns = (entries + rows - 1) / rows;
    for (int column = 0; column < columns; ++column) {
        ScrollTo(-kColumn * static_cast<float>(column));
        // The end of the list wins over column alignment. With 5 entries on 2 rows four cells
        // show, so column 1 starts at min(2, 1) = 1, an odd slot. With 3 entries on 2 rows the
        // range never leaves 0.
        const int first = std::min(column * rows, entries - shown);
        ASSERT_TRUE(ShowsExactly(first, first + shown - 1)) << "at column " << column;
    }
    EXPECT_EQ(CellAt(entries - 1)->Record(), entries - 1);

    ScrollTo(0.0f);
    EXPECT_TRUE(ShowsExactly(0, shown - 1));
    const std::vector<TestCell*> back = CellsAt(0, shown);
    // Only the set of cells is compared: after the uneven shifts at the end of the list they may
    // come back in another order.
    EXPECT_TRUE(std::is_permutation(back.begin(), back.end(), cells.begin(), cells.end())) << "the same cells came back";
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLayoutDataSourceListEndTest,
                         ::testing::Values(ListEndCase{3, 2}, ListEndCase{5, 2}, ListEndCase{101, 2}, ListEndCase{101, 1}),
                         [](const ::testing::TestParamInfo<ListEndCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // words are joined without spaces.
                             return std::to_string(info.param.entries) + "EntriesOn" + std::to_string(info.param.rows) + "Rows";
                         });

TEST_F(GridLayoutDataSourceTest, GoToCellMovesLinearlyAndEndsExactlyOnTheCentredPosition) {
    Make(100);
    PopulateAndRecycle();
    // The first step runs at once, with the time of the frame before.
    owner.StartCoroutine(source->GoToCell(50));
    Step(10);
    // One step at the start plus ten frames make eleven steps of kDt, out of a move lasting 0.35
    // s.
    EXPECT_NEAR(content.LocalPosition().x, -4690.0f * (11.0f * kDt / 0.35f), 0.5f);
    Step(9);  // 20 steps: still under way
    EXPECT_GT(content.LocalPosition().x, -4690.0f);
    Step(3);  // past 0.35 s
    // The end position is compared exactly: the last step must land on the target and not
    // overshoot by the rest of its frame.
    EXPECT_EQ(content.LocalPosition(), glm::vec3(-4690.0f, 0.0f, 0.0f));
    EXPECT_TRUE(ShowsExactly(46, 51));

    content.SetAnchoredPosition({-120.0f, 0.0f});  // the move is over: nothing pulls the content back
    Step(3);
    EXPECT_EQ(content.LocalPosition().x, -120.0f);
    EXPECT_TRUE(ShowsExactly(1, 6));
}

TEST_F(GridLayoutDataSourceTest, CleanUpDestroysCellsAndSlotsAndEndsTheRecycling) {
    Make(100);
    PopulateAndRecycle();
    source->CleanUp();
    ScrollTo(-1000.0f);  // the routine still runs: it must end without touching anything
    EXPECT_EQ(cellAnchor.ChildCount(), 0u);
    EXPECT_EQ(platform::GameObject::Find("GridCell(Clone)"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    EXPECT_EQ(source->GetCell(0), nullptr);
    source->PopulateCellGrid();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GridLayoutDataSource.PopulateCellGrid: the data source was cleaned up"));
    EXPECT_EQ(cellAnchor.ChildCount(), 0u);

    // A data source dropped while its routines run leaves them harmless.
    records.clear();
    Make(100);
    PopulateAndRecycle();
    owner.StartCoroutine(source->GoToCell(40));
    // Both routines are still waiting here. The steps below outlast the 0.35 s move, and the test
    // passes if they finish without touching the destroyed source.
    source.reset();
    ScrollTo(-300.0f);
    Step(30);
}

// A missing prefab is noticed before a slot is made. A prefab without an IGridCell is noticed
// later: its 100 slots stay, and the grid counts as populated.
TEST_F(GridLayoutDataSourceTest, BadTemplatesAndRepeatedPopulationAreRefused) {
    engine().Prefabs().Register("PlainCell", [](platform::GameObject& root) { root.AddRectTransform(); });
    Make(100, 1, "Missing");
    source->PopulateCellGrid();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "there is no cell prefab named 'Missing'"));
    EXPECT_EQ(cellAnchor.ChildCount(), 0u);

    records.clear();
    Make(100, 1, "PlainCell");
    source->PopulateCellGrid();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no component implementing IGridCell"));
    EXPECT_EQ(source->GetCell(0), nullptr);

    // The refused second call must not add another 100 slots.
    source->PopulateCellGrid();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the grid is populated already"));
    EXPECT_EQ(cellAnchor.ChildCount(), 100u);
}

TEST_F(GridLayoutDataSourceTest, ACellThatCannotBeMadeLeavesNoHalfBuiltGrid) {
    bool failing = true;
    // The flag is captured by reference, so the same registered prefab can throw at first and
    // succeed later.
    engine().Prefabs().Register("ThrowingCell", [&failing](platform::GameObject&) {
        if (failing) throw std::runtime_error("no binding");
    });
    Make(100, 1, "ThrowingCell");
    source->PopulateCellGrid();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot make the cells of 'ThrowingCell': no binding"));
    Step();
    EXPECT_EQ(cellAnchor.ChildCount(), 0u) << "the slots go with the failed cells";

    failing = false;
    log.Clear();
    source->PopulateCellGrid();
    // Only this one message is ruled out, because the template has no IGridCell and the second
    // attempt may log other errors.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "populated already")) << "a failed population can be tried again";
}

}  // namespace
}  // namespace gamesframework::testing
