// The voxel world file: saving (written, flushed to the device, renamed over the old file) and loading
// a generated-size world of 24x4x24 chunks (2,359,308 bytes) and of 48x4x48 chunks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"

namespace {

namespace fs = std::filesystem;
using games::voxel::BlockType;
using games::voxel::World;

// Gives an empty folder of its own to each benchmark name and process. Anything left there under
// the same name and process id is deleted first, so don't pass a name whose files are still
// needed.
fs::path BenchFolder(const char* name) {
    fs::path folder = fs::temp_directory_path() / (std::string("minigames-bench-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A world with every byte set, so the file is not mostly zeros.
std::unique_ptr<World> MakeWorld(logger::TbLogger& logger, int chunksXZ) {
    auto world = std::make_unique<World>("bench", nullptr, games::voxel::Vector3i{chunksXZ, 4, chunksXZ}, logger);
    for (int z = 0; z < world->WorldVisibleSizeZ(); ++z) {
        for (int y = 0; y < world->WorldVisibleSizeY(); ++y) {
            for (int x = 0; x < world->WorldVisibleSizeX(); ++x) {
                // Types cycle through 0 to 14 along each axis: at (3, 4, 10) the sum 17 gives type
                // 2.
                world->SetTypeAt(x, y, z, static_cast<BlockType>((x + y + z) % 15));
                // The light stays within 51 to 255, so it is never zero and fits a byte. For x =
                // 100 and z = 20, 720 % 205 = 105 gives 156.
                world->SetLightAt(x, y, z, 51 + (x * 7 + z) % 205);
            }
        }
    }
    return world;
}

// Run it after the loop, since the byte total multiplies the final iteration count by the size of
// one file. For 24 chunks that is 2,359,296 bytes of blocks plus the header.
void Report(benchmark::State& state, const World& world) {
    state.counters["file_bytes"] = static_cast<double>(World::HeaderSizeInBytes + world.WorldInBytes().size());
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    state.counters["target_ms"] = 10;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(World::HeaderSizeInBytes + world.WorldInBytes().size()));
}

void VoxelWorldFileSave(benchmark::State& state) {
    const fs::path folder = BenchFolder("voxel-save");
    logger::TbLogger logger;  // no destinations: the timing lines go nowhere
    auto world = MakeWorld(logger, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The first save writes into an empty folder; later ones replace the bench.dat of the
        // iteration before, so the rename over an existing file is measured too.
        if (!world->Save(folder.string(), "temp_bench.dat", "bench.dat")) state.SkipWithError("the save failed");
    }
    Report(state, *world);
    fs::remove_all(folder);
}
BENCHMARK(VoxelWorldFileSave)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Unit(benchmark::kMillisecond);

void VoxelWorldFileLoad(benchmark::State& state) {
    const fs::path folder = BenchFolder("voxel-load");
    logger::TbLogger logger;
    const int chunks = static_cast<int>(state.range(0));
    // The filled world exists only to write the file and is gone after this statement, before the
    // timing starts.
    if (!MakeWorld(logger, chunks)->Save(folder.string(), "temp_bench.dat", "bench.dat")) {
        state.SkipWithError("the save failed");
        return;
    }
    // Loading goes into a second world of the same dimensions as the saved one. It is reused by
    // every iteration, so its construction is not timed.
    auto world = std::make_unique<World>("bench", nullptr, games::voxel::Vector3i{chunks, 4, chunks}, logger);
    for (auto _ : state) {
        // The file was written moments ago, so the reads can come from the system's file cache
        // instead of the device.
        world->Load(folder.string(), "bench.dat");
        benchmark::DoNotOptimize(world->WorldInBytes().data());
    }
    Report(state, *world);
    fs::remove_all(folder);
}
BENCHMARK(VoxelWorldFileLoad)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Unit(benchmark::kMillisecond);

}  // namespace
