// The software renderer on 100 textured meshes of 2,048 triangles each (wavy 32 x 32 grids, bilinear
// 64 x 64 texture, depth tested) in a 10 x 10 field before a perspective camera at 1280 x 720. One
// frame by thread count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FrameMeasure.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace {

using namespace platform;

constexpr int kMeshes = 100;
// Cells along one side, so a mesh has 33 x 33 = 1,089 vertices; the triangle counter below is
// worked out from this value too.
constexpr int kCells = 32;

// Spans one unit in x and y, centred on the origin, with a wave of at most 0.08 in z. The loops
// run to kCells inclusive so the last row and column close the far edge at u or v = 1.
std::shared_ptr<Mesh> WavyGrid() {
    auto mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    for (int y = 0; y <= kCells; ++y) {
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells;
            const float v = static_cast<float>(y) / kCells;
            vertices.emplace_back(u - 0.5f, v - 0.5f, 0.08f * std::sin(u * 12.0f) * std::cos(v * 9.0f));
            uvs.emplace_back(u, v);
        }
    }
    std::vector<uint32_t> triangles;
    // A row holds one vertex more than it has cells, so the stride is 33: at(0, 1) is 33 and the
    // last vertex, at(32, 32), is 1088. It must match the order in which the vertices were pushed,
    // x fastest.
    const auto at = [](int x, int y) { return static_cast<uint32_t>(y * (kCells + 1) + x); };
    for (int y = 0; y < kCells; ++y) {
        // Both triangles of a cell share its diagonal and wind the same way; cell (0, 0) gives 0,
        // 33, 34 and 34, 1, 0.
        for (int x = 0; x < kCells; ++x)
            triangles.insert(triangles.end(), {at(x, y), at(x, y + 1), at(x + 1, y + 1), at(x + 1, y + 1), at(x + 1, y), at(x, y)});
    }
    mesh->SetVertices(vertices);
    mesh->SetUvs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

std::shared_ptr<Texture2D> Picture() {
    auto texture = std::make_shared<Texture2D>("picture", 64, 64);
    for (int y = 0; y < 64; ++y) {
        // Dividing by 63 takes red and green to exactly 1 at the last texel. Blue is a
        // checkerboard of 8-texel squares: 1 at (8, 0), 0 again at (8, 8).
        for (int x = 0; x < 64; ++x) texture->SetPixel(x, y, Color(x / 63.0f, y / 63.0f, ((x / 8 + y / 8) % 2) * 1.0f, 1.0f));
    }
    return texture;
}

// range(0): threads.
void TexturedMeshesFrame(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    EngineOptions options = bench::FullHdEngineOptions();
    // The size has to be set before the engine is built from the options, and the coverage figure
    // below divides by the same 1280 x 720.
    options.device.screenWidth = 1280;
    options.device.screenHeight = 720;
    Engine engine(options);
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(threads));
    const std::shared_ptr<Mesh> mesh = WavyGrid();
    auto material = std::make_shared<Material>("Unlit/Texture");
    material->SetMainTexture(Picture());
    // Integer division picks the row and the remainder the column: mesh 0 sits at (-4.05, -2.25,
    // 4.0), mesh 99 at (4.05, 2.25, 7.6). All share one mesh and one material.
    for (int i = 0; i < kMeshes; ++i) {
        GameObject& object = GameObject::Create("mesh");
        // Rows recede from the camera; neighbours overlap a little, so depth does work.
        object.GetTransform().SetPosition({(i % 10 - 4.5f) * 0.9f, (i / 10 - 4.5f) * 0.5f, 4.0f + (i / 10) * 0.4f});
        // Turns about y by -0.3, 0 and 0.3 radians in rotation.
        object.GetTransform().SetRotation(glm::quat(glm::vec3(0.0f, 0.3f * static_cast<float>(i % 3 - 1), 0.0f)));
        object.AddComponent<MeshFilter>().sharedMesh = mesh;
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
    GameObject& eye = GameObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    // A uniform background lets the coverage count tell meshes from empty screen.
    camera.clearFlags = CameraClearFlags::SolidColor;
    for (int i = 0; i < 3; ++i) engine.Rendering().Render();  // buffers grown

    bench::MeasureFrames(state, [&] { engine.Rendering().Render(); });
    state.counters["threads"] = threads;
    state.counters["triangles"] = kMeshes * kCells * kCells * 2;
    // The share of the screen the meshes cover (the rest shows the camera's background).
    const Texture2D& screen = *engine.Rendering().Screen();
    // Counted after the timed frames, so reading the pixels back adds nothing to the measurement.
    size_t covered = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            const Color pixel = screen.GetPixel(x, y);
            // The comparison adds 1 or 0; red and blue alone decide it.
            covered += std::abs(pixel.r - camera.backgroundColor.r) + std::abs(pixel.b - camera.backgroundColor.b) > 0.01f;
        }
    }
    state.counters["covered_percent"] = 100.0 * static_cast<double>(covered) / (1280.0 * 720.0);
    if (threads == 8) state.counters["target_ms"] = 8;
}
// Wall-clock time, since the calling thread's CPU time would leave out work done on other threads.
BENCHMARK(TexturedMeshesFrame)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
