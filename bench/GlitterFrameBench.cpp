// Frames of the software render backend at 1920 x 1080 through the glitter post-process: an
// orthographic camera over a light picture and a dark one, with GlitterCameraEffect at each
// DownSample, against the same camera without it. Time and heap allocations per frame, once every
// buffer and temporary has grown.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameMeasure.h"
#include "gamesframework/visuals/GlitterCameraEffect.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace {

using namespace platform;

std::shared_ptr<Texture2D> Solid(Color color) {
    auto texture = std::make_shared<Texture2D>("solid", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, color);
    }
    return texture;
}

// downSample -1: no effect.
void GlitterFrame(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(0));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.4f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    // The left half of the view light, the right half dark.
    const Color tints[] = {{0.9f, 0.8f, 0.5f, 1.0f}, {0.1f, 0.1f, 0.2f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        GameObject& object = GameObject::Create("half");
        object.GetTransform().SetPosition({i == 0 ? -4.8f : 4.8f, 0, 0});
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::Create(Solid(tints[i]), {}, {0.5f, 0.5f}, 4.0f / 10.8f);
        object.GetTransform().SetLocalScale({0.9f, 1.0f, 1.0f});
    }
    const int downSample = static_cast<int>(state.range(0));
    if (downSample >= 0) {
        auto& effect = cameraObject.AddComponent<gamesframework::GlitterCameraEffect>();
        effect.GlitterPostprocessShader = Shader::Find("Hidden/GlitterPostprocess");
        effect.MixGlittersPostprocessShader = Shader::Find("Hidden/MixGlittersPostprocess");
        effect.DownSample = downSample;
    }
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);  // started, every buffer grown

    bench::MeasureFrames(state, [&] { engine.Step(1.0f / 60.0f); });
}

BENCHMARK(GlitterFrame)->ArgName("downSample")->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
