// The chunk mesher and the light passes on a generated isle world of 24x4x24 chunks (192x32x192
// blocks) and of 48x4x48 chunks: meshing every chunk (render and collision mesh) the first time after
// a load and again into the meshes it has, one edit with its light passes and every chunk rebuild it
// causes, and the memory of the generated, meshed world. Reallocations are counted as mesh buffers
// that moved (the mesher's own buffers are sized once for the largest chunk).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "IsleWorld.h"

namespace {

using namespace games::voxel;
using bench::IsleBench;
using bench::TopFilled;

double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Cores(benchmark::State& state) { state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency()); }

double Rate(benchmark::State& state, double perIteration) { return static_cast<double>(state.iterations()) * perIteration; }

// The first meshing of every chunk of a freshly loaded world into objects whose meshes are new.
void VoxelMeshFirstLoad(benchmark::State& state) {
    IsleBench bench;
    const auto generated = bench.Generate(static_cast<int>(state.range(0)));
    const size_t chunks = static_cast<size_t>(generated->ChunkCounts().x) * generated->ChunkCounts().y * generated->ChunkCounts().z;
    size_t faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench.Loaded(*generated);
        for (ChunkObject* object : bench.Objects(*world)) {  // as new objects
            object->ChunkMesh() = platform::Mesh();
            object->ChunkCollider() = platform::Mesh();
            object->MeshSource() = ChunkMeshSource();
        }
        state.ResumeTiming();
        faces = bench.MeshAll(*world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["chunks_per_s"] = benchmark::Counter(Rate(state, static_cast<double>(chunks)), benchmark::Counter::kIsRate);
    state.counters["target_chunks_per_s"] = 100000;
    state.counters["chunks"] = static_cast<double>(chunks);
    state.counters["faces"] = static_cast<double>(faces);
    Cores(state);
}
BENCHMARK(VoxelMeshFirstLoad)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Unit(benchmark::kMillisecond);

// Building every chunk again into the meshes it already has (their sources forgotten, so that every
// chunk is built, not kept).
void VoxelMeshRebuildAll(benchmark::State& state) {
    IsleBench bench;
    auto world = bench.Generate(static_cast<int>(state.range(0)));
    const size_t chunks = static_cast<size_t>(world->ChunkCounts().x) * world->ChunkCounts().y * world->ChunkCounts().z;
    size_t faces = bench.MeshAll(*world);
    const std::vector<const void*> buffers = IsleBench::Buffers(bench.AllObjects());
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (ChunkObject* object : bench.AllObjects()) object->MeshSource().valid = false;
        const long long before = bench::AllocationCount();
        state.ResumeTiming();
        faces = bench.MeshAll(*world);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocations_per_chunk"] =
        static_cast<double>(allocations) / static_cast<double>(chunks) / static_cast<double>(state.iterations());
    state.counters["chunks_per_s"] = benchmark::Counter(Rate(state, static_cast<double>(chunks)), benchmark::Counter::kIsRate);
    state.counters["target_chunks_per_s"] = 100000;
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["mesh_reallocations"] = static_cast<double>(IsleBench::Moved(buffers, IsleBench::Buffers(bench.AllObjects())));
    Cores(state);
}
BENCHMARK(VoxelMeshRebuildAll)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Unit(benchmark::kMillisecond);

bool NextToWater(World& world, int x, int y, int z) {
    const Vector3i around[] = {{x, y + 1, z}, {x - 1, y, z}, {x + 1, y, z}, {x, y, z - 1}, {x, y, z + 1}, {x, y - 1, z}};
    for (const Vector3i& p : around) {
        if (world.TypeAt(p.x, p.y, p.z) == BlockType::Water) return true;
    }
    return false;
}

constexpr int kEdits = 2000;
constexpr int kLightBlocks = 16;

// 2,000 edits, breaking and building in turn, each within three columns of one of 16 Light blocks on
// the isle: the block's create or destroy rule, World::RefreshChunkMesh (sky pass, flood, dirty marks)
// and the rebuild of every chunk object it left dirty (the late phase of that frame).
void VoxelEditNearLights(benchmark::State& state) {
    IsleBench bench;
    auto world = bench.Generate(static_cast<int>(state.range(0)));
    const int cx = world->WorldVisibleSizeX() / 2;
    const int cz = world->WorldVisibleSizeZ() / 2;
    std::vector<Vector3i> lights;
    for (int i = 0; i < kLightBlocks; ++i) {
        const int x = cx - 18 + (i % 4) * 12;
        const int z = cz - 18 + (i / 4) * 12;
        const int y = TopFilled(*world, x, z) + 1;
        Block& light = (*world)(x, y, z);
        light.SetType(BlockType::Light);
        world->RefreshChunkMesh(&light);
        lights.push_back({x, y, z});
    }
    bench.MeshAll(*world);
    std::vector<ChunkObject*>& objects = bench.AllObjects();

    std::vector<double> micros;
    micros.reserve(kEdits);
    double dirtyChunks = 0;
    const std::vector<const void*> buffers = IsleBench::Buffers(objects);
    for (auto _ : state) {
        micros.clear();
        dirtyChunks = 0;
        for (int edit = 0; edit < kEdits; ++edit) {
            const Vector3i& light = lights[static_cast<size_t>(edit / 2) % lights.size()];
            const int step = edit / 2 / kLightBlocks;
            const int x = light.x + (step % 7) - 3;
            const int z = light.z + ((step / 7) % 7) - 3;
            const int top = TopFilled(*world, x, z);
            const auto start = std::chrono::steady_clock::now();
            Block* block = nullptr;
            const bool build = edit % 2 == 1 || top < 1 || NextToWater(*world, x, top, z) || world->TypeAt(x, top, z) == BlockType::Light ||
                               world->TypeAt(x, top, z) == BlockType::Water;
            if (build) {
                block = &(*world)(x, top + 1, z);
                if (!block->Create(BlockType::Stone)) block = nullptr;
            } else {
                block = &(*world)(x, top, z);
                if (!block->Destroy(block->Light())) block = nullptr;
            }
            world->RefreshChunkMesh(block);
            for (ChunkObject* object : objects) {
                if (!object->Dirty()) continue;
                dirtyChunks += 1;
                object->LateUpdate();
            }
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())))];
    };
    const auto mean = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += micros[i];
        return sum / static_cast<double>(to - from);
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = sorted.back();
    state.counters["target_p99_us"] = 1000;
    state.counters["first200_mean_us"] = mean(0, 200);
    state.counters["last200_mean_us"] = mean(kEdits - 200, kEdits);
    state.counters["dirty_chunks_per_edit"] = dirtyChunks / kEdits;
    state.counters["light_blocks_known"] = static_cast<double>(ChunkRenderer::LightBlocks().size());
    // Meshes that outgrew their storage (blocks were added).
    state.counters["mesh_regrowths"] = static_cast<double>(IsleBench::Moved(buffers, IsleBench::Buffers(objects)));
    Cores(state);
}
BENCHMARK(VoxelEditNearLights)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap the generated, meshed world adds to a running engine (its bytes, records, chunk objects and
// meshes, the light lists and the mesher's shared buffers), and the process's peak resident size so far.
void VoxelWorldMemory(benchmark::State& state) {
    double heap = 0;
    double meshes = 0;
    for (auto _ : state) {
        IsleBench bench;
        malloc_trim(0);
        const double before = HeapMegabytes();
        auto world = bench.Generate(static_cast<int>(state.range(0)));
        bench.MeshAll(*world);
        heap = HeapMegabytes() - before;
        size_t bytes = 0;
        for (ChunkObject* object : bench.AllObjects())
            bytes += IsleBench::MeshBytes(object->ChunkMesh()) + IsleBench::MeshBytes(object->ChunkCollider());
        meshes = static_cast<double>(bytes) / (1024.0 * 1024.0);
    }
    state.counters["heap_mb"] = heap;
    state.counters["mesh_mb"] = meshes;
    if (state.range(0) == 24) state.counters["target_mb"] = 64;
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
    Cores(state);
}
BENCHMARK(VoxelWorldMemory)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
