#pragma once

#include "gamesframework/grids/IGridCell.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// One empty slot of a recycling grid: a bare rectangle that the grid places, and the reusable cell
// parked in it, if any.
class GridLayoutCell {
public:
    explicit GridLayoutCell(platform::GameObject& emptyParent);

    // The slot's object; null once destroyed.
    platform::GameObject* EmptyParent() const { return _emptyParent.Get(); }

    // The parked cell; null when there is none or its component was destroyed.
    IGridCell* cell() const;
    // Parks the cell: its transform goes under the slot's object (world position kept during the move),
    // then at local position 0 and scale 1. Null only clears the reference. A cell that is not an engine
    // component, or a slot whose object is gone, is refused with an error line.
    void SetCell(IGridCell* cell);

private:
    platform::Ref<platform::GameObject> _emptyParent;
    IGridCell* _cell = nullptr;
    platform::Ref<platform::Object> cellLife_;  // the component behind _cell
};

}  // namespace gamesframework
