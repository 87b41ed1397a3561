#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace games::voxel {

class BlockBase;
class VoxelColoringColorNumberData;

// What a chunk object's meshes were last built from: the (type, light) pairs of the chunk's cells and
// the ring of cells around it, the mesher's switches and palette, the block definitions of the kinds
// among those cells, and the size of what was built. The mesher leaves meshes whose source is unchanged
// as they are: building them again would give the same meshes.
struct ChunkMeshSource {
    static constexpr size_t CellBytes = 2 * 10 * 10 * 10;

    bool valid = false;
    std::array<uint8_t, CellBytes> cells{};
    unsigned switches = 0;
    const VoxelColoringColorNumberData* palette = nullptr;
    // In the order their kinds first occur among the cells.
    std::vector<const BlockBase*> definitions;
    // Vertices and indices of the render mesh, then of the collision mesh.
    std::array<size_t, 4> sizes{};
};

}  // namespace games::voxel
