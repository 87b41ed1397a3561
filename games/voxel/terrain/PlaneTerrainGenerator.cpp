/*
 * Fills the world with the same flat layers in every column, chosen from y and _dirtHeight alone,
 * so the constant surface height has no effect on the blocks.
 */
#include "games/voxel/terrain/PlaneTerrainGenerator.h"

#include <algorithm>

namespace games::voxel {

platform::Routine PlaneTerrainGenerator::CreateWorldFromSeed(World& world) { return FillWorld(world); }

void PlaneTerrainGenerator::SurfaceHeights(World& /*world*/, int /*x*/, std::span<int> heights) {
    std::fill(heights.begin(), heights.end(), SURFACE_HEIGHT);
}

void PlaneTerrainGenerator::CreateColumn(World& world, int x, int y, int z, int /*surfaceHeight*/) {
    const int dirt = _dirtHeight;
    // The order of the cases matters for small values: with dirt = 3, grass is at y = 4 and Height
    // at 5, but with dirt = 0 stone takes y = 1, so no grass or tree appears.
    if (y <= 0) {
        SetBlock(world, x, y, z, BlockType::Lava);
    } else if (y == 1) {
        SetBlock(world, x, y, z, BlockType::Stone);
    } else if (y <= dirt) {
        SetBlock(world, x, y, z, BlockType::Dirt);
    } else if (y == dirt + 1) {
        SetBlock(world, x, y, z, BlockType::Grass);
        OfferTree(x, y, z);
    } else if (y == dirt + 2) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
