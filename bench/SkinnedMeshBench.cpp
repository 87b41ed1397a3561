// Twenty walking blocky characters (30 bones and 1,920 triangles each, the test helper's) seen by a
// perspective camera and drawn by the software render backend at 1280 x 720. Two figures: the
// skinning alone (the skin matrices and the blended vertices of all twenty, as the renderer works
// them out each frame a camera sees it) and the whole frame (animation, skinning and drawing), each
// with its heap allocations per frame once every buffer has grown. The targets: the skinning under
// 2 ms, the whole frame under 8 ms on 8 threads (half a 60 Hz frame, leaving the rest to the game)
// and under the 16.7 ms of 60 frames a second on one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "FrameMeasure.h"
#include "platform/assets/Texture2D.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshSkinning.h"
#include "platform/software/Rasterizer.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "tests/platform/support/BlockyCharacter.h"

namespace {

using namespace platform;

constexpr int kCharacters = 20;
constexpr float kFrame = 1.0f / 60.0f;

EngineOptions HdOptions() {
    EngineOptions options = bench::FullHdEngineOptions();
    options.device.screenWidth = 1280;
    options.device.screenHeight = 720;
    return options;
}

std::shared_ptr<Material> SkinMaterial() {
    auto texture = std::make_shared<Texture2D>("skin", 32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            texture->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color(0.9f, 0.6f, 0.3f, 1) : Color(0.5f, 0.3f, 0.2f, 1));
    }
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->SetMainTexture(texture);
    return material;
}

// Five characters across, four rows deep, each a little further into its walk; every one in view.
std::vector<testing::BlockyCharacter> BuildScene() {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 3, -9});
    cameraObject.GetTransform().SetEulerAngles({12, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.clearFlags = CameraClearFlags::SolidColor;

    const std::shared_ptr<Material> material = SkinMaterial();
    std::vector<testing::BlockyCharacter> characters;
    for (int i = 0; i < kCharacters; ++i) {
        const glm::vec3 place(-4.0f + 2.0f * static_cast<float>(i % 5), 0.0f, 2.5f * static_cast<float>(i / 5));
        characters.push_back(testing::MakeBlockyCharacter("walker", place, material));
        characters.back().animator->speed = 0.8f + 0.02f * static_cast<float>(i);
    }
    return characters;
}

int ThreadsUsed(int requested) { return software::Rasterizer(requested).ThreadCount(); }

void Prepare(Engine& engine, int threads) { engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(threads)); }

void SkinningAlone(benchmark::State& state) {
    Engine engine(HdOptions());
    Prepare(engine, 1);
    const std::vector<testing::BlockyCharacter> characters = BuildScene();
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // posed mid-walk

    std::vector<glm::mat4> skinMatrices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    const auto skinAll = [&] {
        for (const testing::BlockyCharacter& character : characters) {
            const SkinnedMeshRenderer& renderer = *character.renderer;
            const Mesh& mesh = *renderer.sharedMesh;
            ComputeSkinMatrices(renderer.bones, mesh.Bindposes(), renderer.GetTransform().WorldToLocalMatrix(), skinMatrices);
            benchmark::DoNotOptimize(SkinVertices(mesh, skinMatrices, positions, normals));
        }
    };
    skinAll();  // the buffers grown
    bench::MeasureFrames(state, skinAll);
    state.counters["threads"] = 1;  // skinning runs on the main loop
    state.counters["target_ms_per_frame"] = 2.0;
}
BENCHMARK(SkinningAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void WholeFrame(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Engine engine(HdOptions());
    Prepare(engine, threads);
    const std::vector<testing::BlockyCharacter> characters = BuildScene();
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);  // every buffer grown

    bench::MeasureFrames(state, [&] { engine.Step(kFrame); });
    int seen = 0;
    for (const testing::BlockyCharacter& character : characters) seen += character.renderer->IsVisible() ? 1 : 0;
    state.counters["characters_drawn"] = seen;
    state.counters["threads"] = ThreadsUsed(threads);
    state.counters["target_ms_per_frame"] = threads == 1 ? 16.7 : 8.0;
}
BENCHMARK(WholeFrame)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
