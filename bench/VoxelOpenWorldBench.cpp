// The voxel game opened as a host opens it, through the C API on the shipped content at 1280 x 720:
// from the launch message to the free-build world of 24 x 4 x 24 chunks playable (meshed, the loading
// cover gone, the back button shown), with the child's tap on the world's button on the selection
// screen in between. Frames are stepped back to back at 1/60 s of game time with the null renderer,
// so the figure is the work of the whole way, not the screens' own waits and fades (their game time
// is reported beside it). The first visit generates the world and saves it; a later visit reads the
// saved file. The library's making and ending are outside the figure. The target is under 1 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace {

namespace fs = std::filesystem;
using games::voxel::BaseWorldController;
using games::voxel::WorldSelectionCell;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 60;
constexpr double kTargetMilliseconds = 1000.0;

WorldSelectionCell* FreeBuildCell() {
    platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
    if (!grid) return nullptr;
    for (WorldSelectionCell* cell : grid->GetComponentsInChildren<WorldSelectionCell>()) {
        if (WorldSelectionCell::SceneFor(cell->WorldData().get()) == WorldSelectionCell::kPlayerScene) return cell;
    }
    return nullptr;
}

bool Playable() {
    platform::GameObject* world = platform::GameObject::Find("VoxelWorld");
    auto* controller = world ? world->GetComponent<BaseWorldController>() : nullptr;
    platform::GameObject* back = platform::GameObject::Find("BackButton");
    return controller && controller->WorldLoaded() && !platform::GameObject::Find("LoadingScreen") && back &&
           back->GetComponentInParent<gamesframework::BackButtonPresenter>()->IsVisible();
}

// One launch: steps until `done` holds; the frames it took, or -1.
int StepUntil(MiniGamesLibrary* library, const std::function<bool()>& done) {
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (done()) return frame;
        minigames_step(library, kDt);
    }
    return -1;
}

struct Opening {
    double milliseconds = 0.0;  // wall clock, host message to playable world
    double gameSeconds = -1.0;  // negative: the world did not become playable
};

// A library made on the folder opens the free-build world; the library's making and ending are not timed.
Opening OpenFreeBuildWorld(const fs::path& persistent) {
    MiniGamesLibrary* library = minigames_create(persistent.c_str(), MINIGAMES_STREAMING_DIR);
    minigames_set_screen_size(library, 1280, 720);
    const auto start = Clock::now();
    minigames_send_message(library, "GameInitializer", "SetGameMetadata", R"({"game_id": "voxel", "app_language": "en"})");
    int frames = StepUntil(library, [] { return FreeBuildCell() != nullptr && !platform::GameObject::Find("GameLoadingScreen"); });
    if (frames >= 0) {
        const glm::vec2 button = platform::RectTransformUtility::WorldToScreenPoint(nullptr, FreeBuildCell()->GetTransform().Position());
        minigames_touch(library, 0, MINIGAMES_TOUCH_BEGAN, button.x, button.y);
        minigames_step(library, kDt);
        minigames_touch(library, 0, MINIGAMES_TOUCH_ENDED, button.x, button.y);
        const int toWorld = StepUntil(library, &Playable);
        frames = toWorld < 0 ? -1 : frames + 1 + toWorld;
    }
    Opening opening{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                    frames < 0 ? -1.0 : frames * static_cast<double>(kDt)};
    minigames_destroy(library);
    return opening;
}

void Measure(benchmark::State& state, bool savedWorld) {
    const fs::path folder = fs::temp_directory_path() / ("minigames-bench-voxel-open-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    platform::EngineLog::Sink previous = platform::EngineLog::SetSink([](const platform::LogEntry&) {});
    if (savedWorld && OpenFreeBuildWorld(folder).gameSeconds < 0.0) state.SkipWithError("the world did not open to be saved");
    double milliseconds = 0.0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        if (!savedWorld) fs::remove_all(folder);
        const Opening opening = OpenFreeBuildWorld(folder);
        if (opening.gameSeconds < 0.0) {
            state.SkipWithError("the world did not become playable");
            break;
        }
        milliseconds += opening.milliseconds;
        state.SetIterationTime(opening.milliseconds / 1000.0);
        gameSeconds = opening.gameSeconds;
    }
    platform::EngineLog::SetSink(std::move(previous));
    fs::remove_all(folder);
    const double perOpen = milliseconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["ms_to_playable"] = perOpen;
    state.counters["target_ms"] = kTargetMilliseconds;
    state.counters["game_seconds"] = gameSeconds;
    std::printf("%s: host message to playable 24 x 4 x 24 world %.0f ms (target under %.0f ms), %.2f s of game time\n",
                savedWorld ? "saved world" : "first visit", perOpen, kTargetMilliseconds, gameSeconds);
}

void VoxelOpenWorldFirstVisit(benchmark::State& state) { Measure(state, false); }
void VoxelOpenWorldSaved(benchmark::State& state) { Measure(state, true); }

}  // namespace

BENCHMARK(VoxelOpenWorldFirstVisit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(VoxelOpenWorldSaved)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
