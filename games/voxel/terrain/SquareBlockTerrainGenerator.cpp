/*
 * Turns seeded noise into hilly columns with caves. The shared fill routine asks SurfaceHeights
 * for a slice of heights, then PrepareColumn for one column's densities, then CreateColumn for
 * each y, so the prepared range and the cave branch have to cover the same layers.
 */
#include "games/voxel/terrain/SquareBlockTerrainGenerator.h"

#include <algorithm>

#include "games/voxel/world/World.h"

namespace games::voxel {

platform::Routine SquareBlockTerrainGenerator::CreateWorldFromSeed(World& world) { return FillWorld(world); }

void SquareBlockTerrainGenerator::SurfaceHeights(World& world, int x, std::span<int> heights) {
    const std::span<const float> noise = SliceNoise(x, static_cast<int>(heights.size()));
    const int top = world.WorldVisibleSizeY() - 1;
    for (size_t z = 0; z < heights.size(); ++z) heights[z] = std::min(top, RoundToInt(noise[z] * 50.0f + 10.0f));
}

// The end is exclusive: a surface of 20 prepares y 2 to 16, just the cells that CreateColumn tests
// for caves. A surface of 5 or less prepares nothing.
void SquareBlockTerrainGenerator::PrepareColumn(World& world, int x, int z, int surfaceHeight) {
    // The cave band: y from 2 to surfaceHeight - 4.
    PrepareDensities(x, z, 2, std::min(surfaceHeight - 3, world.WorldVisibleSizeY()));
}

void SquareBlockTerrainGenerator::CreateColumn(World& world, int x, int y, int z, int surfaceHeight) {
    const int s = surfaceHeight;
    // The two floor layers are tested before the surface, so even a surface of -3 leaves lava at 0
    // and stone at 1.
    if (y <= 0) {
        SetBlock(world, x, y, z, BlockType::Lava);
    } else if (y == 1) {
        SetBlock(world, x, y, z, BlockType::Stone);
    } else if (y <= s - 4) {
        SetBlock(world, x, y, z, DensityAt(x, y, z) > 0 ? BlockType::Stone : BlockType::Air);
    } else if (y <= s - 2) {
        // With a surface of 20, dirt fills 17 and 18, layer 19 is grass or dirt, and 20 holds the
        // marker.
        SetBlock(world, x, y, z, BlockType::Dirt);
    } else if (y == s - 1) {
        if (y >= _dirtHeight) {
            SetBlock(world, x, y, z, BlockType::Grass);
            OfferTree(x, y, z);
        } else {
            SetBlock(world, x, y, z, BlockType::Dirt);
        }
    } else if (y == s) {
        SetBlock(world, x, y, z, BlockType::Height);
    } else {
        SetLitBlock(world, x, y, z, BlockType::Air);
    }
}

}  // namespace games::voxel
