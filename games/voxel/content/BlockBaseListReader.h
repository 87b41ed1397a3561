#pragma once

#include <memory>

#include "games/voxel/world/BlockBaseList.h"
#include "platform/util/Json.h"

namespace games::voxel {

// Reads a world's block definitions from content (data type "VoxelBlockList"):
// {"blocks": [{"type": name, "tile": [column, row], "top": .., "bottom": .., "sides": ..,
//              "solid": bool, "indestructible": bool, "create": prefab, "destroy": prefab, "model": prefab}]}.
// A tile is a place in the 8 x 8 atlas, rows counted from the bottom; "tile" serves every face the
// others leave out ("sides" are the four side faces). A block that is drawn (solid, or water) names a
// tile for each face; the others default to tile [0, 0]. Flags default to false, templates to none.
class BlockBaseListReader {
public:
    static constexpr const char* kDataType = "VoxelBlockList";
    static constexpr int kTiles = 8;

    BlockBaseListReader() = delete;

    // Throws JsonError naming the block and the field at fault.
    static std::shared_ptr<BlockBaseList> Read(const platform::Json& json);
};

}  // namespace games::voxel
