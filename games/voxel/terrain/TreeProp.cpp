/*
 * Picks tree positions by chance while the world is filled, then stamps a tree on each in Draw.
 * Both steps use the same random source, so an added or reordered draw can change every later
 * result.
 */
#include "games/voxel/terrain/TreeProp.h"

#include "games/voxel/world/World.h"
#include "platform/util/Random.h"

namespace games::voxel {

void TreeProp::TryAdd(int wx, int wy, int wz) {
    if (random_.Range(0, CHANCE_RANGE) == 1) _position.emplace_back(wx, wy, wz);
}

void TreeProp::Draw(World& world) {
    const int height = random_.Range(5, 8);
    for (const Vector3i& ground : _position) {
        // The upper bound is exclusive, hence the + 1 to include RedFoliage. The cast relies on
        // every value between the two being a leaf kind.
        const auto leaves =
            static_cast<BlockType>(random_.Range(static_cast<int>(BlockType::Foliage), static_cast<int>(BlockType::RedFoliage) + 1));
        DrawTree(world, ground, height, leaves);
        world.RefreshChunkMesh(&world(ground.x, ground.y + 1, ground.z));
    }
}

void TreeProp::DrawTree(World& world, Vector3i ground, int height, BlockType leaves) {
    const int x = ground.x, z = ground.z;
    // For ground at y 10 and height 5, top is 15: wood at 11 to 14, rings at 14 and 15, crown at
    // 16.
    const int top = ground.y + height;  // the layer above the trunk's last block
    for (int y = ground.y + 1; y < top; ++y) world.SetTypeAt(x, y, z, BlockType::Wood);
    // The ring around the trunk column, at the trunk's top and above it.
    static constexpr int kRing[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
    for (int y = top - 1; y <= top; ++y) {
        for (const auto& step : kRing) world.SetTypeAt(x + step[0], y, z + step[1], leaves);
    }
    world.SetTypeAt(x, top + 1, z, leaves);
    static constexpr int kFar[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    for (const auto& step : kFar) world.SetTypeAt(x + step[0], top - 1, z + step[1], leaves);
}

}  // namespace games::voxel
