/*
 * Fills each column by height: hard stone, dirt, grass, a Height block, then lit air.
 */
#include "games/voxel/terrain/FlatLandTerrainGenerator.h"

namespace games::voxel {

platform::Routine FlatLandTerrainGenerator::CreateWorldFromSeed(World& world) { return FillWorld(world); }

void FlatLandTerrainGenerator::SurfaceHeights(World& world, int x, std::span<int> heights) {
    CurveHeights(world, x, _terrainCurve, heights);
    for (int& height : heights) {
        // At height 1 the grass would fall on y = 0, where hard stone wins; 2 leaves room for it
        // at y = 1.
        if (height == 1) height = 2;
    }
}

// With surfaceHeight 5: stone at 0, dirt at 1 to 3, grass at 4, Height at 5.
void FlatLandTerrainGenerator::CreateColumn(World& world, int x, int y, int z, int surfaceHeight) {
    const int h = surfaceHeight;
    if (y <= 0) {
        SetBlock(world, x, y, z, BlockType::HardStone);
    } else if (y < h - 1) {
        SetBlock(world, x, y, z, BlockType::Dirt);
    } else if (y == h - 1) {
        SetBlock(world, x, y, z, BlockType::Grass);
        OfferTree(x, y, z);
    } else if (y == h) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
