// Twenty of the free-build world's animals (sheep, pigs and chickens in turn) on a generated isle with
// its chunk colliders, each seen by the camera, so that every frame runs their behaviours, their
// character-controller moves, obstacle rays and blob-shadow rays, their shading from the cell they
// stand in, their animators and their skinning; nothing is drawn. The figure is the frame with the
// NPCs less the same world's frame without them; the target is under 0.5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "IsleWorld.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/world/NPCsData.h"
#include "logger/TbLogger.h"
#include "platform/physics/Physics.h"

namespace {

using namespace games::voxel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNPCs = 20;
constexpr int kWarmUpFrames = 120;
constexpr double kTargetMilliseconds = 0.5;

// Dry land under the points of a coarse grid over the world, found by rays from above.
std::vector<glm::vec3> LandPoints(const World& world) {
    std::vector<glm::vec3> points;
    for (int z = 4; z < world.WorldVisibleSizeZ(); z += 6) {
        for (int x = 4; x < world.WorldVisibleSizeX(); x += 6) {
            const glm::vec3 above(static_cast<float>(x) + 0.5f, static_cast<float>(world.WorldVisibleSizeY()) + 1.0f,
                                  static_cast<float>(z) + 0.5f);
            platform::RaycastHit hit;
            if (!platform::Physics::Raycast(above, {0.0f, -1.0f, 0.0f}, hit, 100.0f)) continue;
            if (world.TypeAt(x, static_cast<int>(hit.point.y), z) == BlockType::Water) continue;
            points.push_back(hit.point + glm::vec3(0.0f, 0.1f, 0.0f));
        }
    }
    return points;
}

double MillisecondsPerFrame(platform::Engine& engine, benchmark::State& state, const std::vector<platform::Ref<NPCControler>>& npcs) {
    const auto seenStep = [&] {
        for (const auto& npc : npcs) {
            if (npc) npc->_renderer->SetVisible(true);
        }
        engine.Step(kFrame);
    };
    for (int frame = 0; frame < kWarmUpFrames; ++frame) seenStep();
    const auto begin = std::chrono::steady_clock::now();
    int64_t frames = 0;
    if (npcs.empty()) {
        for (int frame = 0; frame < 600; ++frame, ++frames) seenStep();
    } else {
        for (auto _ : state) {
            seenStep();
            ++frames;
        }
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - begin;
    return elapsed.count() / static_cast<double>(frames);
}

void TwentyNPCsStep(benchmark::State& state) {
    bench::IsleBench isle;
    platform::Engine& engine = isle.GetEngine();
    logger::TbLogger logger;  // no destinations
    engine.ApplicationContainer().Bind<logger::TbLogger>().FromInstance(logger);
    NPCPrefabs::Register(engine);
    const std::unique_ptr<World> world = isle.Generate(8);
    isle.MeshAll(*world);
    engine.Step(kFrame);
    const double baseline = MillisecondsPerFrame(engine, state, {});

    const std::vector<glm::vec3> land = LandPoints(*world);
    auto list = std::make_shared<NPCsData>("BenchNPCs");
    const char* kinds[] = {NPCPrefabs::kSheep, NPCPrefabs::kPig, NPCPrefabs::kChicken};
    for (int i = 0; i < kNPCs && !land.empty(); ++i) {
        list->_npcs.push_back({kinds[i % 3], land[static_cast<size_t>(i * 7) % land.size()], 37.0f * static_cast<float>(i)});
    }
    auto& factory = platform::GameObject::Create("NPCs").AddComponent<NPCFactory>();
    factory.Construct(logger, engine.ApplicationContainer());
    factory.StartCoroutine(factory.Create(*world, list, 0.0f, 1.0f, {}));
    engine.Step(kFrame);
    std::vector<platform::Ref<NPCControler>> npcs;
    for (size_t i = 0; i < factory.GetTransform().ChildCount(); ++i) {
        npcs.push_back(factory.GetTransform().GetChild(i).GetGameObject().GetComponent<NPCControler>());
    }

    const double withNPCs = MillisecondsPerFrame(engine, state, npcs);
    size_t alive = 0;
    for (const auto& npc : npcs) alive += npc ? 1 : 0;
    state.counters["npcs_made"] = static_cast<double>(npcs.size());
    state.counters["npcs_at_the_end"] = static_cast<double>(alive);
    state.counters["frame_ms_without_npcs"] = baseline;
    state.counters["frame_ms_with_npcs"] = withNPCs;
    state.counters["npc_ms_per_frame"] = withNPCs - baseline;
    state.counters["target_npc_ms_per_frame"] = kTargetMilliseconds;
}

BENCHMARK(TwentyNPCsStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
