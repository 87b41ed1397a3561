// Frames of the 2D physics world at 60 frames a second with 200 boxes on a ground box: dropped,
// landing and resting in stacks of five (put back up every 3 s), and all at rest. Time and heap
// allocations per frame; the target is under 0.3 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "FrameMeasure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kColumns = 40;
constexpr int kRows = 5;
constexpr int kFramesPerDrop = 180;
constexpr double kTargetMilliseconds = 0.3;

struct Drop {
    Transform* transform;
    Rigidbody2D* body;
    glm::vec3 start;
};

std::vector<Drop> MakeScene() {
    GameObject& ground = GameObject::Create("Ground");
    ground.AddComponent<BoxCollider2D>().size = {100.0f, 1.0f};
    std::vector<Drop> drops;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            GameObject& box = GameObject::Create("Box");
            const glm::vec3 start(static_cast<float>(column - kColumns / 2), 2.0f + 1.5f * static_cast<float>(row), 0.0f);
            box.GetTransform().SetPosition(start);
            Rigidbody2D& body = box.AddComponent<Rigidbody2D>();
            box.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
            drops.push_back(Drop{&box.GetTransform(), &body, start});
        }
    }
    return drops;
}

void PutBack(const std::vector<Drop>& drops) {
    for (const Drop& drop : drops) {
        drop.transform->SetPosition(drop.start);
        drop.transform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        drop.body->SetVelocity({0.0f, 0.0f});
        drop.body->SetAngularVelocity(0.0f);
    }
}

void Physics2DFrame(benchmark::State& state) {
    const bool resting = state.range(0) == 1;
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kFrame);
    const std::vector<Drop> drops = MakeScene();
    for (int i = 0; i < 2 * kFramesPerDrop; ++i) engine.Step(kFrame);  // every buffer grown, every box asleep
    if (!resting) PutBack(drops);

    int frame = 0;
    bench::MeasureFrames(state, [&] {
        if (!resting && ++frame % kFramesPerDrop == 0) PutBack(drops);
        engine.Step(kFrame);
    });
    state.counters["target_ms_per_frame"] = kTargetMilliseconds;
    int asleep = 0;
    for (const Drop& drop : drops) asleep += drop.body->IsSleeping() ? 1 : 0;
    state.counters["bodies_asleep"] = asleep;
}

// 0: dropped, landing and resting; 1: all at rest.
BENCHMARK(Physics2DFrame)->ArgName("resting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
