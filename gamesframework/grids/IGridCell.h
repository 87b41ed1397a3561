#pragma once

#include <memory>

#include "gamesframework/grids/IGridCellData.h"

namespace platform {
class Transform;
}

namespace gamesframework {

// A cell of a selection grid. Implemented by a component of the cell's object, which finds it with
// GetComponent<IGridCell>().
class IGridCell {
public:
    virtual ~IGridCell() = default;
    // The record shown.
    virtual std::shared_ptr<IGridCellData> CellData() const = 0;
    virtual void SetCellData(std::shared_ptr<IGridCellData> cellData) = 0;
    // The cell's transform, which a data source moves between slots.
    virtual platform::Transform& Transform() const = 0;
    // Shows this record: stores it and refreshes the visuals.
    virtual void UpdateCell(std::shared_ptr<IGridCellData> cellData) = 0;
};

}  // namespace gamesframework
