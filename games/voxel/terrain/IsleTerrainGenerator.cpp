/*
 * Builds terrain from a curve-shaped height per column, compared with the sea level to pick land
 * or sea layers. PrepareColumn readies the densities that CreateColumn reads for caves, so it must
 * run first for each column. CreateColumn calls must then go upward in y, since a sea column
 * writes two cells ahead.
 */
#include "games/voxel/terrain/IsleTerrainGenerator.h"

#include <algorithm>

#include "games/voxel/world/World.h"

namespace games::voxel {

platform::Routine IsleTerrainGenerator::CreateWorldFromSeed(World& world) { return FillWorld(world); }

void IsleTerrainGenerator::SurfaceHeights(World& world, int x, std::span<int> heights) { CurveHeights(world, x, _terrainCurve, heights); }

void IsleTerrainGenerator::PrepareColumn(World& world, int x, int z, int surfaceHeight) {
    // The cave band: y from 2 to surfaceHeight - 4.
    PrepareDensities(x, z, 2, std::min(surfaceHeight - 3, world.WorldVisibleSizeY()));
}

void IsleTerrainGenerator::CreateColumn(World& world, int x, int y, int z, int surfaceHeight) {
    const int h = surfaceHeight, sea = WaterHeight(world);
    // A sea column's y = 1 call wrote its water and Height cells ahead.
    const BlockType current = world.TypeAt(x, y, z);
    // With h = 2 and sea = 4, the y = 2 call would otherwise reach the y == h case and replace the
    // water with Height.
    if (current == BlockType::Water || current == BlockType::Height) return;

    if (y <= 0) {
        SetBlock(world, x, y, z, sea < h ? BlockType::Lava : BlockType::HardStone);
    } else if (y == 1) {
        if (sea < h) {
            SetBlock(world, x, y, z, BlockType::Stone);
        } else {
            SetBlock(world, x, y, z, BlockType::Sand);
            SetLitBlock(world, x, 2, z, BlockType::Water);
            SetBlock(world, x, 3, z, BlockType::Height);
        }
    } else if (y <= h - 4) {
        // For land with h = 10 this band is y = 2 to 6, with dirt at 7 and 8.
        SetBlock(world, x, y, z, DensityAt(x, y, z) >= 1 ? BlockType::Stone : BlockType::Air);
    } else if (y <= h - 2) {
        SetBlock(world, x, y, z, BlockType::Dirt);
    } else if (y == h - 1) {
        if (y >= _dirtHeight) {
            SetBlock(world, x, y, z, BlockType::Grass);
            OfferTree(x, y, z);
        } else {
            // With sea = 4, a low top is sand at h = 5 but dirt at h = 6.
            SetBlock(world, x, y, z, sea + 1 >= h ? BlockType::Sand : BlockType::Dirt);
        }
    } else if (y == h) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
