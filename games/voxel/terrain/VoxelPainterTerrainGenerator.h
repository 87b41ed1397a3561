#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"

namespace games::voxel {

// The base of a painter world: hard stone, grass and the Height marker at y 0, 1 and 2 under lit air,
// lighting height 2. Fills the whole world in one step, then waits a frame.
class VoxelPainterTerrainGenerator : public TerrainGenerator {
public:
    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z);
};

}  // namespace games::voxel
