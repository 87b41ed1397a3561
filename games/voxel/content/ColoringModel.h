#pragma once

#include <string>
#include <utility>
#include <vector>

#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/Vector3i.h"
#include "platform/util/Json.h"

namespace games::voxel {

// A colour-by-number drawing described in content, made into the world file a coloring world
// embeds: {"floor": [block type names, from y 0 up], "at": [x, y, z], "layers": [one list of rows per
// y from the bottom, one row per z, one character per x]}, a character '.' for empty, '1'..'9' and
// 'a'..'g' for the numbered blocks 1..16 (types One..Sixteen).
class ColoringModel {
public:
    // Throws JsonError naming what is wrong.
    static ColoringModel Parse(const platform::Json& json);

    // The world file of a world of `worldSize` chunks: the floor layers across the whole world, the
    // model's blocks at `at`, a Height marker over the top block of every column and lit air
    // everywhere else. Throws JsonError when the model or the floor does not fit the world.
    std::string WorldFile(Vector3i worldSize) const;

    const std::vector<std::pair<Vector3i, BlockType>>& Cells() const { return cells_; }

private:
    std::vector<BlockType> floor_;
    // Positions in the world, with the model's offset.
    std::vector<std::pair<Vector3i, BlockType>> cells_;
};

}  // namespace games::voxel
