#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockType.h"
#include "platform/assets/Asset.h"

namespace games::voxel {

// The block definitions of one world (a data asset named by its WorldData).
class BlockBaseList : public platform::Asset {
public:
    struct BlockBaseListItem {
        BlockType _type = BlockType::Unknown;
        std::shared_ptr<const BlockBase> _blockBase;

        BlockType Type() const { return _type; }
        const std::shared_ptr<const BlockBase>& GetBlockBase() const { return _blockBase; }
    };

    explicit BlockBaseList(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<BlockBaseListItem> _list;

    const std::vector<BlockBaseListItem>& List() const { return _list; }
};

}  // namespace games::voxel
