/*
 * Turns the world list into a row of buttons in two passes. UnpackCellData wraps each config and
 * lays out the strip, then PopulateCellGrid makes the cells from worldSelectionCellData_, so the
 * order matters. The container must arrive through Construct before the second pass runs.
 */
#include "games/voxel/selection/WorldSelectionController.h"

#include <exception>

#include "gamesframework/grids/IGridCell.h"
#include "gamesframework/grids/OneLineGameGridLayouter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::voxel {

void WorldSelectionController::Construct(platform::Container& container) { container_ = &container; }

void WorldSelectionController::Start() { StartCoroutine(StartRoutine()); }

platform::Routine WorldSelectionController::StartRoutine() {
    co_await platform::WaitForEndOfFrame();
    UnpackCellData();
    PopulateCellGrid();
}

void WorldSelectionController::UnpackCellData() {
    // Emptied first so that a repeated call does not double the worlds; without a list the strip
    // is laid out for 0 cells.
    worldSelectionCellData_.clear();
    if (_worldsList) {
        for (const std::shared_ptr<WorldSelectionConfig>& config : _worldsList->Configs()) {
            worldSelectionCellData_.push_back(std::make_shared<WorldSelectionCellData>(config));
        }
    }
    gamesframework::OneLineGameGridLayouter layouter(_cellAnchor, _cellGrid, _content, static_cast<float>(worldSelectionCellData_.size()),
                                                     _viewRect);
    layouter.UpdateLayout();
}

void WorldSelectionController::PopulateCellGrid() {
    // Checked before the grid and container, so an empty list ends quietly instead of logging an
    // error.
    if (worldSelectionCellData_.empty()) return;
    platform::GridLayoutGroup* grid = _cellGrid.Get();
    if (!grid || !container_) {
        platform::EngineLog::Error("WorldSelectionController: no cell grid or no container; no world cells were made");
        return;
    }
    for (const std::shared_ptr<WorldSelectionCellData>& data : worldSelectionCellData_) {
        try {
            platform::GameObject& cell = container_->InstantiatePrefab(_cellPrefab, &grid->GetTransform());
            auto* gridCell = cell.GetComponent<gamesframework::IGridCell>();
            if (!gridCell) {
                platform::EngineLog::Error("WorldSelectionController: the cell prefab '" + _cellPrefab +
                                           "' has no grid cell; no world cells were made");
                // The object already sits under the grid, so it is removed again. The loop stops
                // because every further cell would come from the same prefab.
                platform::Object::Destroy(&cell);
                return;
            }
            gridCell->UpdateCell(data);
        } catch (...) {
            // Cells finished before the exception stay in the grid; the remaining worlds get none.
            platform::EngineLog::Error("WorldSelectionController: the world cells could not be made from '" + _cellPrefab +
                                       "': " + platform::DescribeError(std::current_exception()));
            return;
        }
    }
}

}  // namespace games::voxel
