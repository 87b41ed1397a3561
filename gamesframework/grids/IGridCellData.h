#pragma once

namespace gamesframework {

// The record behind one entry of a selection grid; each screen defines its own.
class IGridCellData {
public:
    virtual ~IGridCellData() = default;
};

}  // namespace gamesframework
