#pragma once

#include "games/voxel/terrain/TerrainGenerator.h"
#include "platform/animation/AnimationCurve.h"

namespace games::voxel {

// The flat-land height with a sea: columns at or below _waterHeight get a sand floor under one layer of
// lit water; land columns have lava under stone with caves, dirt, and grass from _dirtHeight up (sand
// or dirt below it), then the Height marker and lit air.
class IsleTerrainGenerator : public TerrainGenerator {
public:
    // Serialized: a factor over [0, 1] (x / SX and z / SZ).
    platform::AnimationCurve _terrainCurve;

    platform::Routine CreateWorldFromSeed(World& world) override;
    void CreateColumn(World& world, int x, int y, int z, int surfaceHeight) override;

protected:
    void SurfaceHeights(World& world, int x, std::span<int> heights) override;
    void PrepareColumn(World& world, int x, int z, int surfaceHeight) override;
};

}  // namespace games::voxel
