#pragma once

#include <string>

#include "gamesframework/lists/IRecycleVerticalListViewDelegate.h"
#include "platform/core/Component.h"

namespace gamesframework {

// A sample delegate for a RecycleVerticalListView: `size` rows of the template `cellPrefab` (a prefab
// name), 10 apart, each showing its number (index + 1) in its first text.
class RecycleVerticalListViewExampleController : public platform::Component, public IRecycleVerticalListViewDelegate {
public:
    int size = 140;
    std::string cellPrefab;

    int GetNumOfCells() override { return size; }
    std::string GetCellPrefab() override { return cellPrefab; }
    void PopulateEachCell(platform::GameObject& cell, int index) override;
    float GetCellDistance() override { return 10.0f; }
};

}  // namespace gamesframework
