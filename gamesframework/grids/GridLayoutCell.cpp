/*
 * Ties a reusable cell to a slot of the grid by reparenting its transform, and tracks the cell's
 * lifetime beside the interface pointer.
 */
#include "gamesframework/grids/GridLayoutCell.h"

#include "platform/core/Transform.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

GridLayoutCell::GridLayoutCell(platform::GameObject& emptyParent) : _emptyParent(&emptyParent) {}

// IGridCell is held as a raw pointer that cannot tell when its component dies; cellLife_ can, so
// it is asked first.
IGridCell* GridLayoutCell::cell() const { return cellLife_ ? _cell : nullptr; }

void GridLayoutCell::SetCell(IGridCell* cell) {
    if (!cell) {
        _cell = nullptr;
        cellLife_ = nullptr;
        return;
    }
    auto* life = dynamic_cast<platform::Object*>(cell);
    if (!life) {
        platform::EngineLog::Error("GridLayoutCell.SetCell: the cell is not an engine component; the slot keeps its cell");
        return;
    }
    if (!_emptyParent) {
        platform::EngineLog::Error("GridLayoutCell.SetCell: the slot's object was destroyed; the cell is not parked");
        return;
    }
    platform::Transform& transform = cell->Transform();
    // Parent first: the local position and scale set next are relative to the new parent.
    transform.SetParent(&_emptyParent->GetTransform(), true);
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    _cell = cell;
    cellLife_ = life;
}

}  // namespace gamesframework
