#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"

namespace games::voxel {

// Flat layers: lava, stone, dirt up to _dirtHeight, grass (tree candidates), the Height marker, lit air.
class PlaneTerrainGenerator : public TerrainGenerator {
public:
    static constexpr int SURFACE_HEIGHT = 4;  // passed to every column, not used

    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z, int surfaceHeight) override;

protected:
    void SurfaceHeights(World& world, int x, std::span<int> heights) override;
};

}  // namespace games::voxel
