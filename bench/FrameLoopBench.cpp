// The frame loop with many components and routines running: time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/engine/Engine.h"

namespace {

// The least work a component can do in both ways, one Update and one routine resumed per frame, so
// that the cost of the loop itself dominates.
class Spinner : public platform::Component {
public:
    void Update() override { angle_ += platform::Time::DeltaTime(); }

    platform::Routine Pulse() {
        // Never returns: each pass suspends until the next frame, so the number of running
        // routines stays constant during the measurement.
        for (;;) {
            ++pulses_;
            co_await platform::NextFrame{};
        }
    }

private:
    float angle_ = 0.0f;
    long pulses_ = 0;
};

void FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / "minigames-bench";
    platform::EngineOptions options;
    options.persistentDataPath = folder;
    platform::Engine engine(options);
    for (int i = 0; i < count; ++i) {
        auto& spinner = platform::GameObject::Create("spinner").AddComponent<Spinner>();
        spinner.StartCoroutine(spinner.Pulse());
    }
    engine.Step(1.0f / 60.0f);  // Start everything before measuring

    // Read after the first step, so creating the objects and starting their routines is left out.
    // Under AddressSanitizer the counter stays at zero and the result is 0, unlike the -1 that
    // MeasureFrames reports.
    const long long before = bench::AllocationCount();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    // Read from the engine after the loop, which shows whether all the components and routines
    // were still running.
    state.counters["components"] = static_cast<double>(engine.Behaviours().ActiveCount());
    state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
}

BENCHMARK(FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
