// Restoring a drawing from its world file, on arbitrary bytes and world extents: a file of other
// extents changes nothing; otherwise exactly the cells whose type byte the file holds and names a
// numbered or colour block take that type, and every other cell keeps its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "games/voxel/world/Block.h"
#include "games/voxel/world/ColoringBlockEdits.h"
#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"

namespace {

using games::voxel::BlockType;
using games::voxel::World;

void Check(bool condition) {
    if (!condition) std::abort();
}

// A little-endian 32-bit extent with its sign bit cleared.
int64_t ReadExtent(std::span<const uint8_t> file, size_t at) {
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(file[at + i]) << (8 * i);
    return bits & 0x7fffffffu;
}

bool IsDrawingType(uint8_t type) {
    return type >= static_cast<uint8_t>(BlockType::One) && type <= static_cast<uint8_t>(BlockType::ColorSixteen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the world's extents (1..4 chunks per axis); the rest is the file.
    const games::voxel::Vector3i chunks{1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), 1 + ((data[0] >> 4) & 3)};
    const std::span<const uint8_t> file(data + 1, size - 1);

    static logger::TbLogger logger;
    World world("fuzz", nullptr, chunks, logger);
    // A pattern of numbered, colour and plain blocks, so a restore has something to change.
    for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
        for (int x = 0; x < world.WorldVisibleSizeX(); x += 2) world(x, 0, z).SetType(static_cast<BlockType>(128 + (x + z) % 32));
        world(0, 1, z).SetType(BlockType::Stone);
    }
    const std::vector<uint8_t> before(world.WorldInBytes().begin(), world.WorldInBytes().end());

    games::voxel::ColoringBlockEdits(world, logger).RestoreFromWorldFile(file);

    const std::span<const uint8_t> after = world.WorldInBytes();
    const bool sameExtents = file.size() >= World::HeaderSizeInBytes && ReadExtent(file, 0) == world.WorldVisibleSizeX() &&
                             ReadExtent(file, 4) == world.WorldVisibleSizeY() && ReadExtent(file, 8) == world.WorldVisibleSizeZ();
    const std::span<const uint8_t> blocks = sameExtents ? file.subspan(World::HeaderSizeInBytes) : std::span<const uint8_t>();
    for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
        for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
            for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
                const size_t index = world.ByteIndex(x, y, z);
                const bool restored = index < blocks.size() && IsDrawingType(blocks[index]);
                Check(after[index] == (restored ? blocks[index] : before[index]));
                // Light is kept as the world reads it: a rewritten cell holds at least the darkest light.
                const uint8_t light = before[index + 1];
                const bool rewritten = after[index] != before[index];
                Check(after[index + 1] == (rewritten && light < games::voxel::Block::MinLight ? games::voxel::Block::MinLight : light));
                Check(static_cast<uint8_t>(world(x, y, z).Type()) == after[index]);
            }
        }
    }
    return 0;
}
