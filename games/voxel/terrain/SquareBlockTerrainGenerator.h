#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"

namespace games::voxel {

// Noise height (at most the world's top layer) with caves in the stone below the surface band.
class SquareBlockTerrainGenerator : public TerrainGenerator {
public:
    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z, int surfaceHeight) override;

protected:
    void SurfaceHeights(World& world, int x, std::span<int> heights) override;
    void PrepareColumn(World& world, int x, int z, int surfaceHeight) override;
};

}  // namespace games::voxel
