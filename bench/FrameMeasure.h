#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace bench {

// An engine on a full-HD screen, its data in a scratch folder.
inline platform::EngineOptions FullHdEngineOptions() {
    platform::EngineOptions options;
    options.persistentDataPath = std::filesystem::temp_directory_path() / "minigames-bench";
    options.device.screenWidth = 1920;
    options.device.screenHeight = 1080;
    return options;
}

// Runs `frame` once per iteration and reports the heap allocations per frame ("allocations_per_frame";
// -1 when they cannot be counted) and the milliseconds per frame.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const long long before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = AllocationsCounted() ? static_cast<double>(AllocationCount() - before) / frames : -1.0;
    state.counters["ms_per_frame"] = elapsed.count() / frames;
}

}  // namespace bench
