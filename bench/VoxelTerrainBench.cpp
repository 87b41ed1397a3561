// Terrain: the 3D simplex noise per sample (one call per sample, and the batch form the generators use)
// and the generation of the isle world of 24x4x24 chunks (192x32x192 blocks) and of 48x4x48 chunks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "games/voxel/terrain/IsleTerrainGenerator.h"
#include "games/voxel/terrain/SimplexNoise3D.h"
#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;
using games::voxel::SimplexNoise3D;

// 4096 is 64 x 32 x 2, so SamplePoints fills exactly two z slices of 64 by 32 points. The
// per-sample figures divide by this constant, so every timed iteration has to evaluate this many
// points.
constexpr int kSamples = 4096;
using Clock = std::chrono::steady_clock;

// Points spread like the generators' calls: a slice of columns and the caves under them.
std::vector<glm::vec3> SamplePoints() {
    std::vector<glm::vec3> points;
    for (int n = 0; n < kSamples; ++n) {
        // The divisions inside the casts are integer ones and pick the row and slice. For n =
        // 2113, x is 1 / 25 + 0.37 = 0.41, y is (33 % 32) / 25 = 0.04 and z is 1 / 25 - 1.3 =
        // -1.26.
        points.emplace_back(static_cast<float>(n % 64) / 25.0f + 0.37f, static_cast<float>(n / 64 % 32) / 25.0f,
                            static_cast<float>(n / 2048) / 25.0f - 1.3f);
    }
    return points;
}

double Nanoseconds(Clock::duration duration) { return std::chrono::duration<double, std::nano>(duration).count(); }

// Call it after the timing loop, when state.iterations() is final and elapsed spans all
// iterations. 100 iterations in 8,192,000 ns give 8,192,000 / 409,600 = 20 ns per sample. The
// target is only printed next to the result; nothing here fails when it is missed.
void ReportPerSample(benchmark::State& state, Clock::duration elapsed) {
    state.counters["ns_per_sample"] = Nanoseconds(elapsed) / (static_cast<double>(state.iterations()) * kSamples);
    state.counters["target_ns"] = 20;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSamples);
}

void VoxelNoiseSingle(benchmark::State& state) {
    const SimplexNoise3D noise("Legolas");
    const std::vector<glm::vec3> points = SamplePoints();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const glm::vec3& p : points) sum += noise.Noise(p.x, p.y, p.z);
        // Without a use of the sum the compiler could drop the noise calls and time an empty loop.
        benchmark::DoNotOptimize(sum);
    }
    ReportPerSample(state, Clock::now() - start);
}
BENCHMARK(VoxelNoiseSingle);

void VoxelNoiseBatch(benchmark::State& state) {
    // The same seed and points as in VoxelNoiseSingle, so the two ns_per_sample values compare
    // only the way of calling.
    const SimplexNoise3D noise("Legolas");
    const std::vector<glm::vec3> points = SamplePoints();
    // Sized once, outside the timed loop, with one result slot for each point.
    std::vector<float> values(points.size());
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        noise.Noise(points, values);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerSample(state, Clock::now() - start);
}
BENCHMARK(VoxelNoiseBatch);

// An island: the curve rises from the shore to the middle of each axis.
platform::AnimationCurve IsleCurve() {
    return platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

void VoxelIsleGeneration(benchmark::State& state) {
    const int chunksXZ = static_cast<int>(state.range(0));
    // The process id keeps the folders of benchmarks running at the same time apart.
    const fs::path folder = fs::temp_directory_path() / ("minigames-bench-terrain-" + std::to_string(::getpid()));
    platform::EngineOptions options;
    options.persistentDataPath = folder;
    platform::Engine engine(options);
    logger::TbLogger logger;  // no destinations
    auto& isle = platform::GameObject::Create("Terrain").AddComponent<games::voxel::IsleTerrainGenerator>();
    isle.Construct(logger);
    isle._seed = "Legolas";
    isle._waterHeight = 5;
    isle._dirtHeight = 7;
    isle._terrainCurve = IsleCurve();

    size_t blocks = 0;
    Clock::duration generating{};
    for (auto _ : state) {
        state.PauseTiming();
        // A new world for each iteration, so generation never starts from blocks left by the one
        // before. Building and destroying it happen while the timing is paused.
        auto world = std::make_unique<games::voxel::World>("bench", nullptr, games::voxel::Vector3i{chunksXZ, 4, chunksXZ}, logger);
        // A block takes two bytes: 24 chunks give 192 x 32 x 192 = 1,179,648 blocks in 2,359,296
        // bytes.
        blocks = world->WorldInBytes().size() / 2;
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        // Generation is a coroutine, so the engine is stepped until it has finished, and the cost
        // of those steps is part of the result. The coroutine works on this world by reference, so
        // the world may be reset only after the loop ends.
        const platform::Coroutine run = isle.StartCoroutine(isle.CreateWorldFromSeed(*world));
        while (engine.Routines().IsRunning(run)) engine.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(world->WorldInBytes().data());
        // A separate sum, because the counters below need the generating time as a number. It
        // covers the same span as the benchmark's own unpaused timing.
        generating += Clock::now() - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["generation_ms"] = Nanoseconds(generating) * 1e-6 / iterations;
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["ns_per_block"] = Nanoseconds(generating) / (iterations * static_cast<double>(blocks));
    // The target applies to the 24-chunk isle only; the 48-chunk one has four times the blocks.
    if (chunksXZ == 24) state.counters["target_ms"] = 80;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
    fs::remove_all(folder);
}
BENCHMARK(VoxelIsleGeneration)->Arg(24)->Arg(48)->ArgName("chunksXZ")->Unit(benchmark::kMillisecond);

}  // namespace
