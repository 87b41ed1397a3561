/*
 * Shows a long horizontal grid with few cell objects: one empty slot per data entry holds the
 * layout, while a small set of reusable cells moves among the slots in view. PopulateCellGrid
 * builds both and fills the view; the routine from RecycleList then watches the content's position
 * and moves cells from slots that left the view to those that entered. Slot index and data index
 * are the same number throughout. CleanUp destroys the objects and clears the shared usable_ flag,
 * which also ends a running recycle routine.
 */
#include "gamesframework/grids/GridLayoutDataSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {
namespace {

constexpr float kGoToCellSeconds = 0.35f;

// floor(value) within [0, last]; 0 for a value that is not a number.
int ClampedColumn(float value, int last) {
    const float column = std::floor(value);
    // Written as a negated comparison so that NaN, for which comparisons are false, also lands
    // here.
    if (!(column > 0.0f)) return 0;
    // Compared as a float before the cast, because converting a float beyond int's range is
    // undefined.
    if (column >= static_cast<float>(last)) return last;
    return static_cast<int>(column);
}

}  // namespace

// Only stores its arguments; no object is made until PopulateCellGrid. In the list below, the name
// before each parenthesis is the member and the one inside it is the parameter.
GridLayoutDataSource::GridLayoutDataSource(std::string cellPrefab, std::vector<std::shared_ptr<IGridCellData>> gridCellData,
                                           platform::Ref<platform::RectTransform> cellAnchor,
                                           platform::Ref<platform::GridLayoutGroup> cellGrid,
                                           platform::Ref<platform::RectTransform> content, platform::Ref<platform::RectTransform> viewPort,
                                           platform::Container& container)
    : CellPrefab(std::move(cellPrefab)),
      gridCellData(std::move(gridCellData)),
      cellAnchor(std::move(cellAnchor)),
      cellGrid(std::move(cellGrid)),
      content(std::move(content)),
      viewPort(std::move(viewPort)),
      container(container) {}

// Clears the flag but destroys no slots or cells, which is CleanUp's work. The recycle routine
// shares the flag and so can still read it once this object is gone.
GridLayoutDataSource::~GridLayoutDataSource() { *usable_ = false; }

void GridLayoutDataSource::PopulateCellGrid() {
    if (!IsUsable("PopulateCellGrid")) return;
    if (populated_) {
        platform::EngineLog::Error("GridLayoutDataSource.PopulateCellGrid: the grid is populated already");
        return;
    }
    // Tested before anything is built, so a wrong name leaves no slots behind.
    if (!platform::Engine::Current().Prefabs().Contains(CellPrefab)) {
        platform::EngineLog::Error("GridLayoutDataSource.PopulateCellGrid: there is no cell prefab named '" + CellPrefab + "'");
        return;
    }
    CreateEmptyCells();
    FillGridWithEmptyRects();
    try {
        reusablePrefabs = CreateReusableCellPrefabs();
    } catch (...) {
        platform::EngineLog::Error("GridLayoutDataSource.PopulateCellGrid: cannot make the cells of '" + CellPrefab +
                                   "': " + platform::DescribeError(std::current_exception()) + "; the grid stays empty");
        // populated_ is still false here, so with the slots removed a later call can start afresh.
        for (const GridLayoutCell& slot : gridLayoutCells) platform::Object::Destroy(slot.EmptyParent());
        gridLayoutCells.clear();
        return;
    }
    populated_ = true;
    AddReusableCellsToView();
}

void GridLayoutDataSource::AddReusableCellsToView() {
    if (!IsUsable("AddReusableCellsToView")) return;
    // A cell leaves its old slot empty, so no slot out of view counts as holding a cell it lost.
    for (GridLayoutCell& slot : gridLayoutCells) slot.SetCell(nullptr);
    const std::vector<int> visible = CurrentVisibleCells();
    // The i-th reusable cell goes to the i-th visible slot. Taking the smaller count keeps both
    // indexes in range if the view now asks for more cells than were made.
    const size_t count = std::min(visible.size(), reusablePrefabs.size());
    for (size_t i = 0; i < count; ++i) {
        platform::GameObject* reusable = reusablePrefabs[i].Get();
        const int index = visible[i];
        if (reusable && HasSlot(index)) UpdateCell(index, *reusable, gridLayoutCells[static_cast<size_t>(index)]);
    }
}

platform::Routine GridLayoutDataSource::RecycleList() {
    // A null self gives the caller a routine that ends without doing anything.
    if (!IsUsable("RecycleList")) return RecycleSteps(nullptr, nullptr);
    return RecycleSteps(this, usable_);
}

void GridLayoutDataSource::CleanUp() {
    // A second call stops here. The flag drops before the objects go, so a waiting recycle routine
    // will not touch them.
    if (!*usable_) return;
    *usable_ = false;
    for (const platform::Ref<platform::GameObject>& reusable : reusablePrefabs) platform::Object::Destroy(reusable.Get());
    for (const GridLayoutCell& slot : gridLayoutCells) platform::Object::Destroy(slot.EmptyParent());
    reusablePrefabs.clear();
    gridLayoutCells.clear();
}

void GridLayoutDataSource::CenterListOnCell(int index) {
    if (!IsUsable("CenterListOnCell")) return;
    const glm::vec3 position = content->LocalPosition();
    content->SetLocalPosition({CenteredContentX(index), position.y, position.z});
}

void GridLayoutDataSource::CenterListOnCellIfOutside(int index) {
    // index + 1 would overflow a signed int here, which is undefined.
    if (index == INT_MAX) {
        platform::EngineLog::Error("GridLayoutDataSource.CenterListOnCellIfOutside: the index " + std::to_string(index) +
                                   " has no next cell");
        return;
    }
    // CenteredContentX counts cells from 1, so the zero-based index is raised by one.
    CenterListOnCell(index + 1);
}

platform::Routine GridLayoutDataSource::GoToCell(int index) {
    if (!IsUsable("GoToCell")) return MoveContent(nullptr, {}, {});
    const glm::vec3 start = content->LocalPosition();
    // The target is worked out once, now; the routine gets its own copy of the reference and both
    // positions and does not read this data source again.
    return MoveContent(content, start, {CenteredContentX(index), start.y, start.z});
}

// Null is also the normal answer for a valid slot that is out of view and holds no cell.
IGridCell* GridLayoutDataSource::GetCell(int index) const {
    if (!HasSlot(index)) {
        platform::EngineLog::Error("GridLayoutDataSource.GetCell: there is no slot " + std::to_string(index) + " (" +
                                   std::to_string(gridLayoutCells.size()) + " slots)");
        return nullptr;
    }
    return gridLayoutCells[static_cast<size_t>(index)].cell();
}

std::vector<platform::Ref<platform::GameObject>> GridLayoutDataSource::CreateReusableCellPrefabs() {
    std::vector<platform::Ref<platform::GameObject>> cells;
    // The number is fixed by the view at this moment, and is zero for a layout that
    // LayoutIsHorizontal rejects.
    const int count = NeededNumberOfReusableCells();
    try {
        for (int i = 0; i < count; ++i) cells.emplace_back(&container.InstantiatePrefab(CellPrefab, nullptr));
    } catch (...) {
        // A failure halfway destroys the cells already made, then passes the error on so that
        // PopulateCellGrid can remove the slots.
        for (const platform::Ref<platform::GameObject>& cell : cells) platform::Object::Destroy(cell.Get());
        throw;
    }
    return cells;
}

void GridLayoutDataSource::CreateEmptyCells() {
    gridLayoutCells.reserve(gridCellData.size());
    platform::GameObject& anchor = cellAnchor->GetGameObject();
    // Made under the anchor at once, so the slots live in its scene from the start.
    for (size_t i = 0; i < gridCellData.size(); ++i) {
        // Slot i stands for gridCellData[i]; the recycling code relies on this order.
        platform::GameObject& slot = anchor.AddChild("Cell " + std::to_string(i));
        slot.AddRectTransform();
        gridLayoutCells.emplace_back(slot);
    }
}

void GridLayoutDataSource::FillGridWithEmptyRects() {
    for (const GridLayoutCell& slot : gridLayoutCells) {
        // EmptyParent is used without a null test, so this must follow directly on
        // CreateEmptyCells, while the slots are sure to exist.
        platform::Transform& transform = slot.EmptyParent()->GetTransform();
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
    }
}

int GridLayoutDataSource::NeededNumberOfReusableCells() { return static_cast<int>(CurrentVisibleCells().size()); }

std::vector<int> GridLayoutDataSource::CurrentVisibleCells() {
    std::vector<int> visible;
    if (!LayoutIsHorizontal()) return visible;
    // Both ends are inclusive; with no entries the last index is -1 and the loop does not run.
    const int last = LastVisibleCell();
    for (int index = FirstVisibleCell(); index <= last; ++index) visible.push_back(index);
    return visible;
}

// Turns the content's scroll offset into the index of the first cell to show. Take 11 entries in 2
// rows, 6 displayed and a step of 110: the last possible first cell is 5 and the last column 3. An
// offset of -230 without margin gives column 2 and cell 4, so 4 to 9 show. At -330, column 3 would
// give cell 6, which is cut to 5, so 5 to 10 show.
int GridLayoutDataSource::FirstVisibleCell() {
    if (!LayoutIsHorizontal()) return 0;
    const int rows = cellGrid->ConstraintCount();
    const float leftMargin = cellAnchor->AnchorMin().x * content->SizeDelta().x;
    const int lastFirstCell = std::max(EntryCount() - NumberOfCellsDisplayed(), 0);
    // Rounded up, so a last column that is only partly filled comes into view too; from that column
    // on, the range holds the last entries and starts inside a column that is out of view.
    const int lastFirstColumn = lastFirstCell / rows + (lastFirstCell % rows != 0 ? 1 : 0);
    const float step = cellGrid->CellSize().x + cellGrid->Spacing().x;
    // Scrolling on makes the anchored x fall, hence the minus sign. A zero step yields infinity or
    // NaN, which ClampedColumn maps to a valid column.
    const float column = -(content->AnchoredPosition().x + leftMargin) / step;
    // Widened to 64 bits because column times rows can pass int's range before the cut to
    // lastFirstCell.
    const int64_t firstCell = static_cast<int64_t>(ClampedColumn(column, lastFirstColumn)) * rows;
    return static_cast<int>(std::min<int64_t>(firstCell, lastFirstCell));
}

int GridLayoutDataSource::LastVisibleCell() {
    if (!LayoutIsHorizontal()) return 0;
    return FirstVisibleCell() + NumberOfCellsDisplayed() - 1;
}

int GridLayoutDataSource::NumberOfCellsDisplayed() {
    // Measured once and then kept, so a later change of the viewport's width has no effect; a
    // positive value already present is used as it stands. The extra column covers a view that
    // starts partway through one: width 200 and step 110 give 3 columns, or 6 cells in 2 rows.
    if (fixedNumberOfCellsDisplayed <= 0) {
        const float step = cellGrid->CellSize().x + cellGrid->Spacing().x;
        const double rows = cellGrid->ConstraintCount();
        // Cells of no extent: all of them can show at once.
        const double columns =
            step > 0.0f ? static_cast<double>(std::ceil(viewPort->GetRect().width / step + 1.0f)) : static_cast<double>(EntryCount());
        fixedNumberOfCellsDisplayed = static_cast<int>(std::clamp(columns * rows, rows, static_cast<double>(INT_MAX)));
    }
    // The entry limit is applied on each call and not stored.
    return std::min(fixedNumberOfCellsDisplayed, EntryCount());
}

void GridLayoutDataSource::UpdateCell(int index, platform::GameObject& reusablePrefab, GridLayoutCell& gridLayoutCell) {
    IGridCell* cell = reusablePrefab.GetComponent<IGridCell>();
    if (!cell) {
        platform::EngineLog::Error("GridLayoutDataSource: the cell '" + reusablePrefab.Name() +
                                   "' has no component implementing IGridCell; it is not shown");
        return;
    }
    // The cell gets its data before it is parked in the slot.
    cell->UpdateCell(gridCellData[static_cast<size_t>(index)]);
    gridLayoutCell.SetCell(cell);
    // A stretching cell then fills its slot exactly.
    if (platform::RectTransform* rect = reusablePrefab.GetRectTransform()) {
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
}

bool GridLayoutDataSource::ContentIsMoving(glm::vec2 pastContentPosition) const {
    const glm::vec2 position = content->AnchoredPosition();
    return position.x != pastContentPosition.x || position.y != pastContentPosition.y;
}

// With a fixed row count and a vertical start axis, cells fill each column downwards, so index
// divided by rows is the column. The index arithmetic here depends on that, and other layouts get
// no cells.
bool GridLayoutDataSource::LayoutIsHorizontal() const {
    return cellGrid->GetConstraint() == platform::GridLayoutGroup::Constraint::FixedRowCount &&
           cellGrid->StartAxis() == platform::GridLayoutGroup::Axis::Vertical;
}

bool GridLayoutDataSource::ContentMovingFromLeftToRight(int pastFirstVisibleCell, int firstVisibleCell) const {
    // True when the first visible index has grown, which happens as the content's anchored x
    // falls.
    return pastFirstVisibleCell < firstVisibleCell;
}

bool GridLayoutDataSource::ContentMovingFromRightToLeft(int pastLastVisibleCell, int lastVisibleCell) const {
    // True when the last visible index has shrunk, as happens when the anchored x rises.
    return lastVisibleCell < pastLastVisibleCell;
}

void GridLayoutDataSource::MoveCellIntervalToView(int firstCellOutOfView, int firstCellOnView, int lastCellOnView) {
    // The k-th slot that entered the view takes the cell of the k-th slot that left it.
    for (int out = firstCellOutOfView, on = firstCellOnView; on <= lastCellOnView; ++out, ++on) RecycleCellIfPossible(out, on);
}

void GridLayoutDataSource::RecycleCellIfPossible(int oldCell, int newCell) {
    if (newCell < 0) return;
    if (!HasSlot(oldCell) || !HasSlot(newCell)) return;
    // A slot that already holds a cell keeps it; otherwise two cells would share the slot and one
    // would be lost from the bookkeeping.
    if (gridLayoutCells[static_cast<size_t>(newCell)].cell()) return;
    RecycleCell(oldCell, newCell);
}

void GridLayoutDataSource::RecycleCell(int oldCell, int newCell) {
    GridLayoutCell& source = gridLayoutCells[static_cast<size_t>(oldCell)];
    IGridCell* cell = source.cell();
    if (!cell) return;
    gridLayoutCells[static_cast<size_t>(newCell)].SetCell(cell);
    cell->UpdateCell(gridCellData[static_cast<size_t>(newCell)]);
    // Clears only the reference, as the cell already sits under its new slot. Left set, it would
    // make the old slot look occupied and block refilling when the user scrolls back.
    source.SetCell(nullptr);
}

// Performs one check of the scroll position; the three references carry the last seen state from
// pass to pass in RecycleSteps.
void GridLayoutDataSource::RecyclePass(int& pastFirstVisibleCell, int& pastLastVisibleCell, glm::vec2& pastContentPosition) {
    if (!ContentIsMoving(pastContentPosition)) return;
    if (LayoutIsHorizontal()) {
        const int first = FirstVisibleCell();
        const int last = LastVisibleCell();
        if (ContentMovingFromLeftToRight(pastFirstVisibleCell, first)) {
            // From 0-3 to 2-5, slots 4 and 5 take the cells of 0 and 1. The max handles jumps past
            // the old range: from 0-3 to 10-13, filling starts at 10, not 4.
            MoveCellIntervalToView(pastFirstVisibleCell, std::max(pastLastVisibleCell + 1, first), last);
        } else if (ContentMovingFromRightToLeft(pastLastVisibleCell, last)) {
            // The mirror case: from 4-7 to 2-5, slots 2 and 3 take the cells of 6 and 7. The min
            // stops before slots that were already in view.
            MoveCellIntervalToView(std::max(last + 1, pastFirstVisibleCell), first, std::min(last, pastFirstVisibleCell - 1));
        }
        pastFirstVisibleCell = first;
        pastLastVisibleCell = last;
    }
    pastContentPosition = content->AnchoredPosition();
}

float GridLayoutDataSource::CenteredContentX(int index) const {
    const float viewportWidth = viewPort->GetRect().width;
    const float cell = cellGrid->CellSize().x;
    const float spacing = cellGrid->Spacing().x;
    const float contentWidth = content->SizeDelta().x;
    const float entries = static_cast<float>(EntryCount());
    const float i = static_cast<float>(index);
    // Here index counts from 1 and each entry counts as a column, as in a grid with one row. With
    // a viewport of 300, five cells of 100, no spacing and a content width of 500, index 3 gives
    // 150 - (300 - 50) = -100, which brings the third cell's centre at 250 to the viewport's
    // middle at 150.
    return viewportWidth * 0.5f - (cell * i + spacing * (i - 1.0f) + (contentWidth - (spacing * entries + cell * (entries + 1.0f))) * 0.5f);
}

const char* GridLayoutDataSource::MissingReference() const {
    if (!cellAnchor) return "cellAnchor is not set or was destroyed";
    if (!cellGrid) return "cellGrid is not set or was destroyed";
    if (!content) return "content is not set or was destroyed";
    if (!viewPort) return "viewPort is not set or was destroyed";
    return nullptr;
}

bool GridLayoutDataSource::IsUsable(const char* operation) const {
    // The flag comes first, so after CleanUp the message names the clean-up and not a missing
    // reference.
    if (!*usable_) {
        platform::EngineLog::Error(std::string("GridLayoutDataSource.") + operation + ": the data source was cleaned up");
        return false;
    }
    if (const char* missing = MissingReference()) {
        platform::EngineLog::Error(std::string("GridLayoutDataSource.") + operation + ": " + missing);
        return false;
    }
    return true;
}

// The flag is taken by value, so the routine's own share keeps it alive through waits that may
// outlast self.
platform::Routine GridLayoutDataSource::RecycleSteps(GridLayoutDataSource* self, std::shared_ptr<const bool> usable) {
    if (!self) co_return;
    int pastFirstVisibleCell = self->FirstVisibleCell();
    int pastLastVisibleCell = self->LastVisibleCell();
    glm::vec2 pastContentPosition = self->content->AnchoredPosition();
    while (true) {
        co_await platform::WaitForSeconds{platform::Time::DeltaTime()};
        // Cleaned up or destroyed: `self` must not be touched any more.
        if (!*usable) co_return;
        // The scene objects can vanish while the data source lives on; this logs which one and
        // ends the routine.
        if (!self->IsUsable("RecycleList")) co_return;
        self->RecyclePass(pastFirstVisibleCell, pastLastVisibleCell, pastContentPosition);
    }
}

platform::Routine GridLayoutDataSource::MoveContent(platform::Ref<platform::RectTransform> content, glm::vec3 start, glm::vec3 end) {
    float progress = 0.0f;
    // Tested again after each wait, so the move ends quietly if the content is destroyed
    // meanwhile.
    while (content) {
        progress += platform::Time::DeltaTime() / kGoToCellSeconds;
        // At 0.1 seconds a frame, progress grows by about 0.286, so the fourth step passes 1 and
        // sets the exact end instead of overshooting.
        if (progress >= 1.0f) {
            content->SetLocalPosition(end);
            co_return;
        }
        content->SetLocalPosition(start + (end - start) * progress);
        co_await platform::NextFrame();
    }
}

}  // namespace gamesframework
