#pragma once

#include <string>

namespace platform {
class GameObject;
}

namespace gamesframework {

// The data side of a RecycleVerticalListView, implemented by a component of the scene.
class IRecycleVerticalListViewDelegate {
public:
    virtual ~IRecycleVerticalListViewDelegate() = default;

    // The number of rows.
    virtual int GetNumOfCells() = 0;
    // The row template: the name of a prefab whose root is a UI object anchored stretched across the
    // top of its parent.
    virtual std::string GetCellPrefab() = 0;
    // Fills the row object `cell` for row `index`.
    virtual void PopulateEachCell(platform::GameObject& cell, int index) = 0;
    // The vertical gap between rows.
    virtual float GetCellDistance() = 0;
};

}  // namespace gamesframework
