// A build and a break by touch on the free-build isle (24x4x24 chunks, meshed, with their colliders),
// each timed from the tap (or the long press's hold) to the end of the frame that shows it: the pick
// by the physics ray, the edit with its re-lighting, the re-meshing of the chunks it touched with
// their colliders, and the frame drawn at 1280 x 720 by the software renderer on 8 threads. The
// player stands on the shore looking inland as in the world-frame benchmark and touches the ground
// below the middle of the view; every timed build is undone by an untimed break (and the other way
// round), so each iteration edits the same cell. The frame of that view without an edit is timed
// alongside, as the edits' baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "IsleWorld.h"
#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"

namespace {

using namespace platform;
using namespace games::voxel;

constexpr float kDt = 1.0f / 60.0f;

// The palette with one entry chosen, without the strip's parts.
class OneBlockPalette : public ToolSelectionController {
public:
    void Awake() override {}
    void Start() override {}
    void Choose(ToolView& view) { currentSelectedToolView_ = &view; }
};

class EditCounter : public IBlockListener {
public:
    void OnBlockCreated(BlockType /*type*/) override { ++created; }
    void OnBlockRemoved(BlockType /*type*/) override { ++removed; }
    void OnBlockChanged(BlockType /*type*/) override {}

    long created = 0;
    long removed = 0;
};

class EditedIsle {
public:
    explicit EditedIsle(int threads) : bench_(bench::ScreenOptions1280x720()) {
        world_ = bench_.Generate(24);
        bench_.MeshAll(*world_);
        bench::DrawAsTheFreeBuildWorld(threads);
        GameObject& eye = bench::ShoreEye(*world_);
        eye.AddComponent<gamesframework::TBTag>().tagTB = CharacterSkills::mainCameraTag;
        // The view of the world-frame benchmark; the touch low on the screen meets the ground some 6
        // units ahead.
        eye.GetTransform().SetRotation(glm::quat(glm::vec3(0.1f, 0.2f, 0.0f)));
        bench::AddWorldCamera(eye);

        auto& palette = GameObject::Create("Palette").AddComponent<OneBlockPalette>();
        GameObject& entry = GameObject::Create("Stone");
        entry.SetActive(false);
        auto& stone = entry.AddComponent<ToolView>();
        stone.SetBlockType(BlockType::Stone);
        palette.Choose(stone);
        skills_ = &GameObject::Create("Player").AddComponent<CharacterSkills>();
        skills_->Init(*world_);
        skills_->_toolSelectionController = &palette;
        skills_->RegisterBlockListener(edits);
        for (int i = 0; i < 3; ++i) Frame();  // colliders baked, buffers grown
    }

    void Build() { skills_->CreateBlockCallback(point_); }
    void Break() {
        skills_->LongPressCallback(CharacterSkills::LongPressState::Begin, point_);
        skills_->LongPressCallback(CharacterSkills::LongPressState::Hold, point_);
        skills_->LongPressCallback(CharacterSkills::LongPressState::End, point_);
    }
    void Frame() { Engine::Current().Step(kDt); }

    EditCounter edits;

private:
    bench::IsleBench bench_;
    std::unique_ptr<World> world_;
    CharacterSkills* skills_ = nullptr;
    glm::vec2 point_{640.0f, 120.0f};
};

// Times `timed` and its frame; `untimed` and its frame run before it, outside the time.
template <class Untimed, class Timed>
void MeasureEdits(benchmark::State& state, EditedIsle& isle, Untimed&& untimed, Timed&& timed) {
    isle.edits = EditCounter();
    double total = 0.0;
    double edits = 0.0;
    for (auto _ : state) {
        untimed();
        isle.Frame();
        const auto start = std::chrono::steady_clock::now();
        timed();
        const auto edited = std::chrono::steady_clock::now();
        isle.Frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
        edits += std::chrono::duration<double>(edited - start).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms_per_edit"] = total * 1000.0 / iterations;
    // Of that, the pick and the edit with its re-lighting, before the frame.
    state.counters["ms_before_frame"] = edits * 1000.0 / iterations;
    state.counters["target_ms"] = 16;
    state.counters["threads"] = static_cast<double>(state.range(0));
    // 1 when every tap built and every hold broke.
    state.counters["builds_per_iteration"] = static_cast<double>(isle.edits.created) / iterations;
    state.counters["breaks_per_iteration"] = static_cast<double>(isle.edits.removed) / iterations;
}

void VoxelBuildToFrame(benchmark::State& state) {
    EditedIsle isle(static_cast<int>(state.range(0)));
    isle.Build();  // the first untimed break removes it
    isle.Frame();
    MeasureEdits(
        state, isle, [&] { isle.Break(); }, [&] { isle.Build(); });
}
BENCHMARK(VoxelBuildToFrame)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();

void VoxelBreakToFrame(benchmark::State& state) {
    EditedIsle isle(static_cast<int>(state.range(0)));
    MeasureEdits(
        state, isle, [&] { isle.Build(); }, [&] { isle.Break(); });
}
BENCHMARK(VoxelBreakToFrame)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same view without an edit: what the frame costs by itself.
void VoxelEditViewFrame(benchmark::State& state) {
    EditedIsle isle(static_cast<int>(state.range(0)));
    MeasureEdits(
        state, isle, [] {}, [] {});
}
BENCHMARK(VoxelEditViewFrame)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
