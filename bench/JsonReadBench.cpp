// Reading JSON from outside: an object of many keys (a host message padded with unread keys) and a
// long list of small objects (a touch script). Both must grow linearly with the text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/util/Json.h"
#include "player/TouchScript.h"

namespace {

std::string ObjectOfKeys(int64_t keys) {
    std::string text = R"({"game_id":"pet")";
    for (int64_t i = 0; i < keys; ++i) text += ",\"extra" + std::to_string(i) + "\":1";
    return text + "}";
}

std::string TouchScriptOfEvents(int64_t events) {
    std::string text = "[";
    for (int64_t i = 0; i < events; ++i) {
        if (i > 0) text += ",";
        text += R"({"frame":)" + std::to_string(i / 2) + R"(,"finger":0,"phase":")" + (i % 2 ? "ended" : "began") +
                R"(","x":640.5,"y":360.25})";
    }
    return text + "]";
}

void JsonObjectOfManyKeys(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(platform::ParseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonObjectOfManyKeys)->RangeMultiplier(4)->Range(2500, 160000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void TouchScriptOfManyEvents(benchmark::State& state) {
    const std::string text = TouchScriptOfEvents(state.range(0));
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(player::ParseTouchScript(text, error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TouchScriptOfManyEvents)->RangeMultiplier(4)->Range(2500, 160000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
