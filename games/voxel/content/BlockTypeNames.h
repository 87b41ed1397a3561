#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "games/voxel/world/BlockType.h"

namespace games::voxel {

// The names of the block types as content and object names spell them ("Grass", "ColorOne").
class BlockTypeNames {
public:
    BlockTypeNames() = delete;

    // The value's name; the value in decimal for a byte without one.
    static std::string Name(BlockType type);
    // The type of a name; nothing for a name no type has.
    static std::optional<BlockType> Parse(std::string_view name);
};

}  // namespace games::voxel
