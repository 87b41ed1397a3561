// Frames of a looping particle system of about 2000 live 16-pixel stars, simulated and drawn by the
// software render backend at 1920 x 1080 with an orthographic camera. Time and heap allocations per
// frame, once the pool and every buffer have grown.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameMeasure.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace {

using namespace platform;

void ParticleFrame(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(static_cast<int>(state.range(0))));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.4f;  // 100 pixels per unit
    camera.clearFlags = CameraClearFlags::SolidColor;

    ParticleSystem& stars = GameObject::Create("Stars").AddComponent<ParticleSystem>();
    stars.simulationSpace = ParticleSystem::SimulationSpace::World;
    stars.rateOverTime = 1000.0f;
    stars.startLifetime = {2.0f, 2.0f};
    stars.startSpeed = {2.0f, 6.0f};
    stars.startSize = {0.16f, 0.16f};
    stars.startRotation = {0.0f, 360.0f};
    stars.shapeAngle = 60.0f;
    stars.gravityModifier = 0.5f;
    stars.endColor = {1.0f, 1.0f, 0.4f, 0.0f};
    stars.maxParticles = 2500;
    for (int i = 0; i < 150; ++i) engine.Step(1.0f / 60.0f);  // a full pool, every buffer grown

    bench::MeasureFrames(state, [&] { engine.Step(1.0f / 60.0f); });
    state.counters["particles"] = stars.ParticleCount();
}

// threads 0: every core; 1: the calling thread alone.
BENCHMARK(ParticleFrame)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
