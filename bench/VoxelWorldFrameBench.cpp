// A whole frame of the free-build world as it runs: the isle of 24x4x24 chunks (192x32x192 blocks)
// meshed into chunk objects that draw with the chunk shaders' materials (the atlas, water alpha
// blended) and collide through their mesh colliders, the world bent by the curvature, no fog; seen
// at 1280 x 720 by a character on the shore, with a far clip of 300. One Engine::Step: the
// simulation and the software renderer on 8 threads.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameMeasure.h"
#include "IsleWorld.h"
#include "platform/core/Transform.h"
#include "platform/rendering/MeshRenderer.h"

namespace {

using namespace platform;

constexpr int kChunksXZ = 24;
constexpr float kDt = 1.0f / 60.0f;

class FreeBuildWorld {
public:
    explicit FreeBuildWorld(int threads) : bench_(bench::ScreenOptions1280x720()) {
        world_ = bench_.Generate(kChunksXZ);
        bench_.MeshAll(*world_);

        bench::DrawAsTheFreeBuildWorld(threads);
        // On the shore, looking inland over the isle (as the terrain frame of the render benchmark).
        GameObject& eye = bench::ShoreEye(*world_);
        eye.GetTransform().SetRotation(glm::quat(glm::vec3(0.1f, 0.2f, 0.0f)));
        bench::AddWorldCamera(eye);
        for (int i = 0; i < 3; ++i) Frame();  // colliders baked, buffers grown
    }

    void Frame() { Engine::Current().Step(kDt); }
    size_t Visible() {
        size_t visible = 0;
        for (games::voxel::ChunkObject* chunk : bench_.AllObjects()) visible += chunk->GetComponent<MeshRenderer>()->IsVisible() ? 1 : 0;
        return visible;
    }

private:
    bench::IsleBench bench_;
    std::unique_ptr<games::voxel::World> world_;
};

void VoxelWorldFrame(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    FreeBuildWorld world(threads);
    bench::MeasureFrames(state, [&] { world.Frame(); });
    state.counters["target_ms"] = 16;
    state.counters["threads"] = threads;
    state.counters["visible_chunks"] = static_cast<double>(world.Visible());
}
BENCHMARK(VoxelWorldFrame)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
