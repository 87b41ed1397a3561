#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/selection/WorldSelectionCellData.h"
#include "games/voxel/selection/WorldSelectionList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
class Container;
}

namespace games::voxel {

// The world selection screen: one row of world buttons, laid out and filled one frame after the scene
// starts, when the canvas has its size. The icons go with their last handle when the screen does, so
// it has no assets to unload on leaving.
class WorldSelectionController : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::RectTransform> _cellAnchor;
    platform::Ref<platform::RectTransform> _viewRect;
    platform::Ref<platform::RectTransform> _content;
    platform::Ref<platform::GridLayoutGroup> _cellGrid;
    std::string _cellPrefab;  // prefab name
    std::shared_ptr<const WorldSelectionList> _worldsList;

    void Construct(platform::Container& container);

    void Start() override;

    const std::shared_ptr<const WorldSelectionList>& WorldsList() const { return _worldsList; }
    // One cell data per config of the list, and the strip laid out for that many.
    void UnpackCellData();
    // One cell per cell data under the grid, made through the container.
    void PopulateCellGrid();

private:
    platform::Routine StartRoutine();

    std::vector<std::shared_ptr<WorldSelectionCellData>> worldSelectionCellData_;
    platform::Container* container_ = nullptr;
};

}  // namespace games::voxel
