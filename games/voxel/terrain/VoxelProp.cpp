/*
 * Gives the prop base its empty hooks and type names.
 */
#include "games/voxel/terrain/VoxelProp.h"

namespace games::voxel {

std::string_view VoxelProp::Name(PropType type) {
    switch (type) {
        case PropType::Tree:
            return "Tree";
    }
    // Reached only by a value outside the enum.
    return "Unknown";
}

void VoxelProp::TryAdd(int /*wx*/, int /*wy*/, int /*wz*/) {}

void VoxelProp::Draw(World& /*world*/) {}

}  // namespace games::voxel
