#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"
#include "platform/animation/AnimationCurve.h"

namespace games::voxel {

// Noise height shaped by _terrainCurve on both axes: hard stone, dirt, grass (tree candidates), the
// Height marker, lit air. A computed height of 1 becomes 2.
class FlatLandTerrainGenerator : public TerrainGenerator {
public:
    // Serialized: a factor over [0, 1] (x / SX and z / SZ).
    platform::AnimationCurve _terrainCurve;

    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z, int surfaceHeight) override;

protected:
    void SurfaceHeights(World& world, int x, std::span<int> heights) override;
};

}  // namespace games::voxel
