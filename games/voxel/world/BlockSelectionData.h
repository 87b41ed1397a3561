#pragma once

#include <string>
#include <vector>

#include "games/voxel/world/BlockSelectionItem.h"
#include "platform/assets/Asset.h"

namespace games::voxel {

// The entries of a world's block palette (a data asset named by its WorldData).
class BlockSelectionData : public platform::Asset {
public:
    explicit BlockSelectionData(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<BlockSelectionItem> _listOfItems;

    const std::vector<BlockSelectionItem>& ListOfItems() const { return _listOfItems; }
};

}  // namespace games::voxel
