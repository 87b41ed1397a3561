#pragma once

#include "games/voxel/terrain/VoxelProp.h"
#include "games/voxel/world/BlockType.h"

namespace platform {
class Random;
}

namespace games::voxel {

// Trees on grass: one offered grass block in a thousand gets a tree. All trees of one Draw share a
// height n of 5 to 7: a wood trunk of n - 1 blocks, two rings of leaves around the trunk's top and the
// layer above it, four far leaves beside the trunk's top and one leaf on the crown; each tree draws its
// own leaf kind. Trees are not reproduced by the world's seed, only by the state of their random source.
class TreeProp : public VoxelProp {
public:
    // Draws from `random`, which outlives the prop (a generator passes the engine's source).
    explicit TreeProp(platform::Random& random) : random_(random) {}

    void TryAdd(int wx, int wy, int wz) override;
    // Builds every gathered tree (cells outside the world are skipped), then refreshes the mesh at the
    // first trunk block of each.
    void Draw(World& world) override;

    static constexpr int CHANCE_RANGE = 1000;

private:
    static void DrawTree(World& world, Vector3i ground, int height, BlockType leaves);

    platform::Random& random_;
};

}  // namespace games::voxel
