// The line-drawing game's hot paths. A 5,000-point stroke drawn point by point, a physics step after
// each point, reports the time per point at that length (the line's end and its last collider piece
// are rebuilt; the target is under 0.2 ms a point); 10 s of simulation over 50 drawn lines of 200
// points with a ball rolling on each reports the time per step (the target is under 1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "FrameMeasure.h"
#include "games/linavo/Line.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/LineRenderer.h"

namespace {

using namespace platform;
using games::linavo::Line;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStrokePoints = 5000;
constexpr int kMeasuredFrom = 4000;  // the last thousand points are timed
constexpr double kTargetPointMilliseconds = 0.2;
constexpr int kLines = 50;
constexpr int kLinePoints = 200;
constexpr int kSimulatedFrames = 10 * 60;
constexpr double kTargetStepMilliseconds = 1.0;

Line& MakeLine() {
    GameObject& object = GameObject::Create("Line");
    auto& line = object.AddComponent<Line>();
    line.lineToRender = &object.AddComponent<LineRenderer>();
    auto& collider = object.AddComponent<EdgeCollider2D>();
    collider.SetEnabled(false);
    line.collider = &collider;
    return line;
}

// A long wave, so the stroke keeps turning and every point lies further than the spacing from the last.
glm::vec2 WavePoint(int i) {
    const float step = static_cast<float>(i);
    return {0.11f * step, 3.0f * std::sin(0.05f * step)};
}

void LinavoStrokePointByPoint(benchmark::State& state) {
    double measured = 0.0;
    for (auto _ : state) {
        Engine engine(bench::FullHdEngineOptions());
        Time::SetFixedDeltaTime(kFrame);
        Line& line = MakeLine();
        for (int i = 0; i < kStrokePoints; ++i) {
            const auto start = std::chrono::steady_clock::now();
            line.UpdateLine(WavePoint(i));
            engine.Step(kFrame);
            if (i >= kMeasuredFrom) measured += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["points"] = static_cast<double>(line.points.size());
        state.counters["collider_pieces"] = static_cast<double>(line.Pieces().size());
    }
    state.counters["ms_per_point_at_5000"] = measured / static_cast<double>(state.iterations()) / (kStrokePoints - kMeasuredFrom);
    state.counters["target_ms_per_point"] = kTargetPointMilliseconds;
}
BENCHMARK(LinavoStrokePointByPoint)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void LinavoSimulation(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kFrame);
    std::vector<Rigidbody2D*> balls;
    for (int l = 0; l < kLines; ++l) {
        // Ten rows of five slopes, each a gentle wave 20 units long.
        const glm::vec2 origin(static_cast<float>(l % 5) * 24.0f, static_cast<float>(l / 5) * 6.0f);
        Line& line = MakeLine();
        for (int i = 0; i < kLinePoints; ++i) {
            const float x = 0.101f * static_cast<float>(i);
            line.SetPoint(origin + glm::vec2(x, -0.25f * x + 0.3f * std::sin(0.8f * x)));
        }
        GameObject& ball = GameObject::Create("Ball");
        ball.GetTransform().SetPosition({origin.x + 0.5f, origin.y + 1.0f, 0.0f});
        balls.push_back(&ball.AddComponent<Rigidbody2D>());
        ball.AddComponent<CircleCollider2D>().radius = 0.4f;
    }
    auto putBackFallen = [&](size_t index) {
        Rigidbody2D& ball = *balls[index];
        const glm::vec2 origin(static_cast<float>(index % 5) * 24.0f, static_cast<float>(index / 5) * 6.0f);
        if (ball.GetTransform().Position().y > origin.y - 6.0f) return;
        ball.GetTransform().SetPosition({origin.x + 0.5f, origin.y + 1.0f, 0.0f});
        ball.SetVelocity({0.0f, 0.0f});
    };
    engine.Step(kFrame);
    const long long allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int frame = 0; frame < kSimulatedFrames; ++frame) {
            for (size_t i = 0; i < balls.size(); ++i) putBackFallen(i);
            engine.Step(kFrame);
        }
    }
    const double steps = static_cast<double>(state.iterations()) * kSimulatedFrames;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ms_per_step"] = elapsed.count() / steps;
    state.counters["allocations_per_step"] =
        bench::AllocationsCounted() ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / steps : -1.0;
    state.counters["target_ms_per_step"] = kTargetStepMilliseconds;
    state.counters["lines"] = kLines;
    state.counters["balls"] = static_cast<double>(balls.size());
}
BENCHMARK(LinavoSimulation)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
