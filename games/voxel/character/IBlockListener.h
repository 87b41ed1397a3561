#pragma once

#include "games/voxel/world/BlockType.h"

namespace games::voxel {

// Told of the player's edits, in the order the listeners were registered with CharacterSkills.
class IBlockListener {
public:
    virtual ~IBlockListener() = default;

    virtual void OnBlockCreated(BlockType type) = 0;
    virtual void OnBlockRemoved(BlockType type) = 0;
    virtual void OnBlockChanged(BlockType type) = 0;
};

}  // namespace games::voxel
