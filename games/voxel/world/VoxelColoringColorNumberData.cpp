/*
 * Looks up a palette colour by scanning the pairs in order, so the list need not be sorted.
 */
#include "games/voxel/world/VoxelColoringColorNumberData.h"

namespace games::voxel {

platform::Color VoxelColoringColorNumberData::FindColorByNumber(int number) const {
    for (const ColorNumberPair& pair : _colorNumberConfiguration) {
        if (pair.Number() == number) return pair.Color();
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace games::voxel
