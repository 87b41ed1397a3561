#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "gamesframework/grids/GridLayoutCell.h"
#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/grids/IGridCellData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace gamesframework {

// Shows a long list of records in a horizontally scrolling grid while building only as many real
// cells as can be visible at once. Every entry gets a cheap empty slot under the cell anchor, so the
// grid has its full length; a few reusable cells, made from a prefab through the container, are parked
// in the visible slots and moved, as the content scrolls, from slots that left the view to slots that
// entered it (the RecycleList routine). The visibility math assumes a horizontal grid: a fixed row
// count with a vertical start axis, so cells fill a column, then the next.
//
// Life: made by the Factory, then PopulateCellGrid; the owner starts RecycleList on one of its
// components, stops it before CleanUp, then drops the data source. The records belong to the screen.
class GridLayoutDataSource {
public:
    // Create(cellPrefab, gridCellData, cellAnchor, cellGrid, content, viewPort); the container that
    // holds the binding passes itself as the last constructor argument.
    using Factory = platform::Factory<std::unique_ptr<GridLayoutDataSource>, std::string, std::vector<std::shared_ptr<IGridCellData>>,
                                      platform::Ref<platform::RectTransform>, platform::Ref<platform::GridLayoutGroup>,
                                      platform::Ref<platform::RectTransform>, platform::Ref<platform::RectTransform>>;

    // Stores the values. The prefab's root carries a RectTransform and a component implementing IGridCell.
    GridLayoutDataSource(std::string cellPrefab, std::vector<std::shared_ptr<IGridCellData>> gridCellData,
                         platform::Ref<platform::RectTransform> cellAnchor, platform::Ref<platform::GridLayoutGroup> cellGrid,
                         platform::Ref<platform::RectTransform> content, platform::Ref<platform::RectTransform> viewPort,
                         platform::Container& container);
    virtual ~GridLayoutDataSource();
    GridLayoutDataSource(const GridLayoutDataSource&) = delete;
    GridLayoutDataSource& operator=(const GridLayoutDataSource&) = delete;

    // Once, after the grid has its cell size and spacing, with the content at its start: one slot per
    // entry, the reusable cells, and the visible slots filled.
    void PopulateCellGrid();
    // Parks reusable cell i in the i-th visible slot with that slot's record; every other slot is left empty.
    void AddReusableCellsToView();
    // Endless: whenever the content has moved, hands the cells of slots that left the view to the slots
    // that entered it. Ends by itself only once the data source is cleaned up or destroyed.
    platform::Routine RecycleList();
    // Destroys the reusable cells and the slots. The data source is unusable afterwards.
    void CleanUp();

    // Puts the content's x where cell `index` shows (the index is used as given).
    void CenterListOnCell(int index);
    // CenterListOnCell(index + 1).
    void CenterListOnCellIfOutside(int index);
    // Moves the content linearly, over 0.35 s, to where CenterListOnCell(index) puts it.
    platform::Routine GoToCell(int index);
    // The cell parked in slot `index`, or null.
    IGridCell* GetCell(int index) const;

protected:
    // The reusable cells: NeededNumberOfReusableCells instances of the prefab, without a parent.
    virtual std::vector<platform::Ref<platform::GameObject>> CreateReusableCellPrefabs();

    std::string CellPrefab;
    std::vector<std::shared_ptr<IGridCellData>> gridCellData;
    platform::Ref<platform::RectTransform> cellAnchor;
    platform::Ref<platform::GridLayoutGroup> cellGrid;
    platform::Ref<platform::RectTransform> content;
    platform::Ref<platform::RectTransform> viewPort;
    platform::Container& container;
    std::vector<GridLayoutCell> gridLayoutCells;
    std::vector<platform::Ref<platform::GameObject>> reusablePrefabs;
    int fixedNumberOfCellsDisplayed = 0;

private:
    void CreateEmptyCells();
    void FillGridWithEmptyRects();
    int NeededNumberOfReusableCells();
    std::vector<int> CurrentVisibleCells();
    int FirstVisibleCell();
    int LastVisibleCell();
    int NumberOfCellsDisplayed();
    void UpdateCell(int index, platform::GameObject& reusablePrefab, GridLayoutCell& gridLayoutCell);
    bool ContentIsMoving(glm::vec2 pastContentPosition) const;
    bool LayoutIsHorizontal() const;
    bool ContentMovingFromLeftToRight(int pastFirstVisibleCell, int firstVisibleCell) const;
    bool ContentMovingFromRightToLeft(int pastLastVisibleCell, int lastVisibleCell) const;
    void MoveCellIntervalToView(int firstCellOutOfView, int firstCellOnView, int lastCellOnView);
    void RecycleCellIfPossible(int oldCell, int newCell);
    void RecycleCell(int oldCell, int newCell);

    // One pass of RecycleList over the recorded visible range and content position.
    void RecyclePass(int& pastFirstVisibleCell, int& pastLastVisibleCell, glm::vec2& pastContentPosition);
    // The content x that CenterListOnCell(index) sets.
    float CenteredContentX(int index) const;
    int EntryCount() const { return static_cast<int>(gridCellData.size()); }
    bool HasSlot(int index) const { return index >= 0 && index < static_cast<int>(gridLayoutCells.size()); }
    // The UI reference that is missing, or null.
    const char* MissingReference() const;
    // Logs why `operation` cannot run (cleaned up, or a UI reference gone) and answers false.
    bool IsUsable(const char* operation) const;

    static platform::Routine RecycleSteps(GridLayoutDataSource* self, std::shared_ptr<const bool> usable);
    static platform::Routine MoveContent(platform::Ref<platform::RectTransform> content, glm::vec3 start, glm::vec3 end);

    std::shared_ptr<bool> usable_ = std::make_shared<bool>(true);  // false after CleanUp or destruction
    bool populated_ = false;
};

}  // namespace gamesframework
