#pragma once

#include <memory>

#include "games/voxel/world/BlockType.h"
#include "platform/assets/Sprite.h"

namespace games::voxel {

// One entry of a world's block palette.
struct BlockSelectionItem {
    BlockType _type = BlockType::Dirt;
    std::shared_ptr<const platform::Sprite> _icon;

    BlockType Type() const { return _type; }
    const std::shared_ptr<const platform::Sprite>& Icon() const { return _icon; }
};

}  // namespace games::voxel
