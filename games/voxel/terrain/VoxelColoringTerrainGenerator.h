#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"

namespace games::voxel {

// The empty base of a first-person coloring world: the Height marker at y 0 under lit air, lighting
// height 0. Fills the whole world in one step, then waits a frame.
class VoxelColoringTerrainGenerator : public TerrainGenerator {
public:
    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z);
};

}  // namespace games::voxel
