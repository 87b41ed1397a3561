// The software renderer on the voxel isle of 24x4x24 chunks (192x32x192 blocks) at 1280 x 720: every
// chunk a mesh renderer of three sub-meshes (solid through a lit atlas shader, water alpha blended,
// colouring blocks), seen from a character standing on the isle. One frame by thread count, without
// and with 4x anti-aliasing; and the cost of a culled chunk draw under a far clip plane that culls all
// but the nearest chunks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "FrameMeasure.h"
#include "IsleWorld.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/shading/Sampler.h"
#include "platform/rendering/shading/TextureSlot.h"
#include "platform/services/QualitySettings.h"
#include "platform/software/SceneDrawList.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace {

using namespace platform;
using bench::IsleBench;

constexpr int kChunksXZ = 24;

struct LitUniforms {
    software::TextureSlot atlas;
};

// The atlas texel times the vertex colour (the light), opaque.
void LitSpan(software::FragmentSpan& span, const void* uniforms) {
    software::SpanColors texels;
    const software::TextureSlot& atlas = UniformsAs<LitUniforms>(uniforms).atlas;
    software::SampleSpan(*atlas.texture, span.u, span.v, span.count, atlas.filter, atlas.wrap, texels);
    for (int i = 0; i < span.count; ++i) span.r[i] *= texels.r[i];
    for (int i = 0; i < span.count; ++i) span.g[i] *= texels.g[i];
    for (int i = 0; i < span.count; ++i) span.b[i] *= texels.b[i];
    for (int i = 0; i < span.count; ++i) span.a[i] = 1.0f;
}

software::SpanFunction BindLit(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    uniforms.Emplace<LitUniforms>().atlas = software::TextureSlot::Of(draw.Texture("_MainTex"));
    return &LitSpan;
}

// The isle, meshed, as renderers, with a character's camera.
class IsleScene {
public:
    explicit IsleScene(int threads) : bench_(bench::ScreenOptions1280x720()) {
        world_ = bench_.Generate(kChunksXZ);
        bench_.MeshAll(*world_);
        EngineServices& engine = EngineServices::Current();
        engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(threads));
        ShaderDescription lit;
        lit.name = "Bench/VoxelLit";
        lit.bindSpan = &BindLit;
        auto solid = std::make_shared<Material>(engine.Rendering().Shaders().Register(lit));
        solid->SetMainTexture(bench::BlockAtlas());
        auto water = std::make_shared<Material>("Sprites/Default");
        water->SetColor(Color(0.3f, 0.5f, 1.0f, 0.6f));
        auto coloring = std::make_shared<Material>("Vertex Color");

        for (games::voxel::ChunkObject* chunk : bench_.AllObjects()) {
            chunk->GetComponent<MeshRenderer>()->sharedMaterials = {solid, water, coloring};
            triangles_ += chunk->ChunkMesh().IndexCount() / 3;
            ++renderers_;
        }
        GameObject& eye = GameObject::Create("Character eye");
        const int x = world_->WorldVisibleSizeX() / 2;
        // On the shore, looking inland over the isle.
        const int z = 12;
        eye.GetTransform().SetPosition({x + 0.5f, bench::TopFilled(*world_, x, z) + 2.6f, z + 0.5f});
        eye.GetTransform().SetRotation(glm::quat(glm::vec3(0.1f, 0.2f, 0.0f)));
        camera_ = &eye.AddComponent<Camera>();
        camera_->fieldOfView = 60.0f;
        camera_->nearClipPlane = 0.1f;
        camera_->farClipPlane = 300.0f;
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->backgroundColor = Color(0.5f, 0.7f, 1.0f, 1.0f);
        for (int i = 0; i < 3; ++i) Frame();  // buffers grown
    }

    void Frame() { EngineServices::Current().Rendering().Render(); }
    Camera& Eye() { return *camera_; }
    size_t Triangles() const { return triangles_; }
    size_t Renderers() const { return renderers_; }
    size_t Visible() {
        size_t visible = 0;
        for (games::voxel::ChunkObject* chunk : bench_.AllObjects()) visible += chunk->GetComponent<MeshRenderer>()->IsVisible() ? 1 : 0;
        return visible;
    }

private:
    IsleBench bench_;
    std::unique_ptr<games::voxel::World> world_;
    Camera* camera_ = nullptr;
    size_t triangles_ = 0;
    size_t renderers_ = 0;
};

// range(0): threads; range(1): anti-aliasing samples per pixel.
void VoxelTerrainFrame(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    const int samples = static_cast<int>(state.range(1));
    IsleScene scene(threads);
    EngineServices::Current().Quality().SetAntiAliasing(samples);
    scene.Frame();
    bench::MeasureFrames(state, [&] { scene.Frame(); });
    state.counters["threads"] = threads;
    if (samples == 0) state.counters["target_ms"] = threads == 1 ? 30 : 12;
    state.counters["world_triangles"] = static_cast<double>(scene.Triangles());
    state.counters["visible_chunks"] = static_cast<double>(scene.Visible());
}
BENCHMARK(VoxelTerrainFrame)
    ->ArgNames({"threads", "antiAliasing"})
    ->Args({8, 0})
    ->Args({1, 0})
    ->Args({8, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 2,304 chunk renderers (6,912 sub-mesh draws) culled for a camera whose far plane lies 12 units
// away: the draw list's collection (layer, bounds, culling, sort) alone, by culled renderer.
void VoxelCulledChunkDraws(benchmark::State& state) {
    IsleScene scene(8);
    Camera& eye = scene.Eye();
    eye.farClipPlane = 12.0f;
    scene.Frame();
    const size_t culled = scene.Renderers() - scene.Visible();
    software::SceneDrawList list;
    const Material sprites("Sprites/Default");
    RenderSystem& rendering = EngineServices::Current().Rendering();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        list.Collect(rendering.Renderers(), eye.cullingMask, eye.WorldToCameraMatrix(), eye.cullingMatrix(), sprites);
        benchmark::DoNotOptimize(list.Opaque().data());
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["renderers"] = static_cast<double>(scene.Renderers());
    state.counters["culled"] = static_cast<double>(culled);
    state.counters["drawn_sub_meshes"] = static_cast<double>(list.Opaque().size() + list.Transparent().size());
    state.counters["ns_per_culled_renderer"] = elapsed.count() / static_cast<double>(state.iterations()) / static_cast<double>(culled);
    state.counters["target_ns_per_culled_renderer"] = 200;
    state.counters["threads"] = 1;
}
BENCHMARK(VoxelCulledChunkDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
