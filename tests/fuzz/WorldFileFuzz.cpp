// The world-file reader on arbitrary bytes and arbitrary world extents: a load either takes the
// whole block store or throws WorldLoadException leaving the world exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "games/voxel/world/World.h"
#include "games/voxel/world/WorldLoadException.h"
#include "logger/TbLogger.h"

namespace {

using games::voxel::World;

void Check(bool condition) {
    if (!condition) std::abort();
}

// One reader run: `file` into a world of the given chunk counts, pre-filled with a pattern.
template <class LoadFunction>
void LoadInto(games::voxel::Vector3i chunks, std::span<const uint8_t> file, LoadFunction load) {
    static logger::TbLogger logger;
    World world("fuzz", nullptr, chunks, logger);
    for (int z = 0; z < world.WorldVisibleSizeZ(); z += 3) {
        world.SetLightAt(1, 1, z, 100 + z);
        world(0, 0, z).SetType(games::voxel::BlockType::Stone);  // a cached record, kept in sync by a load
    }
    const std::vector<uint8_t> before(world.WorldInBytes().begin(), world.WorldInBytes().end());

    bool loaded = false;
    try {
        load(world, file);
        loaded = true;
    } catch (const games::voxel::WorldLoadException&) {}

    const std::span<const uint8_t> after = world.WorldInBytes();
    if (loaded) {
        Check(file.size() >= World::HeaderSizeInBytes + after.size());
        Check(std::memcmp(after.data(), file.data() + World::HeaderSizeInBytes, after.size()) == 0);
    } else {
        Check(std::memcmp(after.data(), before.data(), before.size()) == 0);
    }
    for (int z = 0; z < world.WorldVisibleSizeZ(); z += 3) {
        Check(static_cast<uint8_t>(world(0, 0, z).Type()) == after[world.ByteIndex(0, 0, z)]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the world's extents (1..4 chunks per axis); the rest is the file.
    const games::voxel::Vector3i chunks{1 + (data[0] & 3), 1 + ((data[0] >> 2) & 3), 1 + ((data[0] >> 4) & 3)};
    const std::span<const uint8_t> file(data + 1, size - 1);

    LoadInto(chunks, file, [](World& world, std::span<const uint8_t> bytes) { world.LoadFromBytes(bytes); });
    LoadInto(chunks, file, [](World& world, std::span<const uint8_t> bytes) {
        std::istringstream stream(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        world.LoadFromStream(stream);
    });
    return 0;
}
