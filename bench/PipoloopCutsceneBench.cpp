// A cutscene's hot path: a skeleton of 40 bones and 60 slots playing a looping animation that keys
// every bone's angle, half the bones' positions, half the slots' tints and a sixth of their
// attachments, with events. One frame samples the animation and places the 60 slot sprites
// (CutsceneSkeletonSampled, null renderer); the second benchmark also draws them with the software
// renderer on one thread at full HD (CutsceneSkeletonDrawn). The target is under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "FrameMeasure.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/skeletal/SkeletonAnimator.h"
#include "platform/skeletal/SkeletonReader.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace {

using namespace platform;

constexpr int kBones = 40;
constexpr int kSlots = 60;
constexpr float kFrame = 1.0f / 60.0f;

// Bone i hangs from bone (i - 1) / 2; slot i follows bone i % kBones and shows picture i % 4 (or,
// switched, the next one).
std::string CutsceneJson() {
    std::ostringstream json;
    json << R"({"bones": [{"name": "b0"})";
    for (int i = 1; i < kBones; ++i)
        json << R"(, {"name": "b)" << i << R"(", "parent": "b)" << (i - 1) / 2 << R"(", "position": [40, 10]})";
    json << R"(], "slots": [)";
    for (int i = 0; i < kSlots; ++i)
        json << (i > 0 ? ", " : "") << R"({"name": "s)" << i << R"(", "bone": "b)" << i % kBones << R"(", "attachment": "a"})";
    json << R"(], "skins": [{"name": "default", "attachments": [)";
    for (int i = 0; i < kSlots; ++i) {
        json << (i > 0 ? ", " : "") << R"({"slot": "s)" << i << R"(", "name": "a", "picture": "p)" << i % 4 << R"("}, )"
             << R"({"slot": "s)" << i << R"(", "name": "b", "picture": "p)" << (i + 1) % 4 << R"("})";
    }
    json << R"(]}], "events": [{"name": "spineEvent"}], "animations": [{"name": "play", "duration": 2, "timelines": [)";
    for (int i = 0; i < kBones; ++i) {
        json << R"({"bone": "b)" << i
             << R"(", "property": "angle", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 30}, {"time": 2, "value": 0}]}, )";
        if (i % 2 == 0)
            json << R"({"bone": "b)" << i
                 << R"(", "property": "position", "keys": [{"time": 0, "value": [40, 10]}, {"time": 1, "value": [50, 0]}]}, )";
    }
    for (int i = 0; i < kSlots; ++i) {
        if (i % 2 == 0)
            json << R"({"slot": "s)" << i
                 << R"(", "property": "tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 2, "value": [1, 0.5, 0.5, 1]}]}, )";
        if (i % 6 == 0)
            json << R"({"slot": "s)" << i
                 << R"(", "property": "attachment", "keys": [{"time": 0, "value": "a"}, {"time": 1, "value": "b"}]}, )";
    }
    json << R"({"bone": "b0", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}], )"
         << R"("events": [{"time": 0.5, "name": "spineEvent"}, {"time": 1.5, "name": "spineEvent"}]}]})";
    return json.str();
}

SkeletonAnimator& BuildCutscene() {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    auto& animator = GameObject::Create("Cutscene").AddComponent<SkeletonAnimator>();
    animator.skeleton = SkeletonReader::Read(CutsceneJson(), "bench", [](const std::string& name) {
        auto picture = std::make_shared<Texture2D>(name, 32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) picture->SetPixel(x, y, Color(0.2f + 0.02f * x, 0.5f, 0.8f, 1.0f));
        }
        return picture;
    });
    animator.SetAnimation(0, "play", true);
    return animator;
}

void CutsceneSkeletonSampled(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    BuildCutscene();
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    bench::MeasureFrames(state, [&] { engine.Step(kFrame); });
    state.SetLabel("target: under 0.5 ms a frame");
}
BENCHMARK(CutsceneSkeletonSampled)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame without the skeleton is measured first, so the skeleton's own share shows apart from
// the clearing and presenting of the full-HD frame.
void CutsceneSkeletonDrawn(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    engine.Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(static_cast<int>(state.range(0))));
    SkeletonAnimator& animator = BuildCutscene();
    animator.GetGameObject().SetActive(false);
    constexpr int kBaselineFrames = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBaselineFrames; ++i) engine.Step(kFrame);
    const std::chrono::duration<double, std::milli> baseline = std::chrono::steady_clock::now() - start;
    animator.GetGameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    bench::MeasureFrames(state, [&] { engine.Step(kFrame); });
    state.counters["empty_frame_ms"] = baseline.count() / kBaselineFrames;
    state.counters["skeleton_ms_per_frame"] = state.counters["ms_per_frame"] - state.counters["empty_frame_ms"];
    state.SetLabel("target: skeleton under 0.5 ms a frame");
}
BENCHMARK(CutsceneSkeletonDrawn)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
