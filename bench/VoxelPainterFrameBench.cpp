// The painter's hot path on the shipped duck, opened through the C API at 1280 x 720 with the software
// renderer: one finger's drag step that turns the model, then a tap that paints a numbered block of
// the palette's colour, timed from the touches to the end of the frame that draws them (the gesture
// detection, the turn, the pick by the physics ray against the turned, scaled chunk colliders, the
// paint with its bookkeeping, the re-meshing of the block's chunk and the frame drawn). Between timed
// iterations the block is put back to its number and the drag ends, untimed, so each iteration paints
// the same block. The target is one frame at 60 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"
#include "games/voxel/worlds/VoxelPainterWorldController.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"

namespace {

using namespace games::voxel;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kDuck = "PainterDuck";

template <class Done>
bool StepUntil(MiniGamesLibrary* library, Done done, int frames = 60 * 60) {
    for (int frame = 0; frame < frames && !done(); ++frame) minigames_step(library, kDt);
    return done();
}

VoxelPainterWorldController* Painter() {
    platform::GameObject* object = platform::GameObject::Find("VoxelWorld");
    return object ? object->GetComponent<VoxelPainterWorldController>() : nullptr;
}

class PaintedDuck {
public:
    PaintedDuck() : folder_("/tmp/minigames-bench-painter") {
        library_ = minigames_create(folder_.c_str(), MINIGAMES_STREAMING_DIR);
        minigames_set_screen_size(library_, 1280, 720);
        minigames_use_software_renderer(library_);
        minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id": "voxel", "app_language": "en"})");
        StepUntil(library_, [this] { return DuckCell() != nullptr && !platform::GameObject::Find("GameLoadingScreen"); });
        if (WorldSelectionCell* cell = DuckCell()) cell->OpenSceneAction();
        ready_ = StepUntil(library_, [] {
            VoxelPainterWorldController* painter = Painter();
            return painter && painter->WorldLoaded() && !platform::GameObject::Find("LoadingScreen");
        });
        // The palette greets and the colliders settle.
        for (int frame = 0; frame < 30; ++frame) minigames_step(library_, kDt);
        if (ready_) ready_ = FindTarget();
    }
    ~PaintedDuck() { minigames_destroy(library_); }

    bool Ready() const { return ready_; }
    void Touch(int phase, glm::vec2 at) { minigames_touch(library_, 0, phase, at.x, at.y); }
    void Frame() { minigames_step(library_, kDt); }
    // The finger down for a drag and the block back to its number, untimed.
    void Prepare() {
        Block& block = (*Painter()->GetWorld())(target_);
        block.SetType(number_);
        if (Chunk* chunk = block.Chunk()) chunk->SetDirty();
        Touch(MINIGAMES_TOUCH_BEGAN, kDragFrom);
        Frame();
    }
    // The finger moves (a turn of a few degrees) and lifts, and another taps the block.
    void DragAndPaint() {
        Touch(MINIGAMES_TOUCH_MOVED, kDragFrom + glm::vec2(dragStep_, 0.0f));
        Frame();
        Touch(MINIGAMES_TOUCH_ENDED, kDragFrom + glm::vec2(dragStep_, 0.0f));
        Frame();
        dragStep_ = -dragStep_;  // back and forth, so the block stays in view
        const std::optional<glm::vec2> point = PointOnTarget();
        if (!point) return;
        Touch(MINIGAMES_TOUCH_BEGAN, *point);
        Frame();
        Touch(MINIGAMES_TOUCH_ENDED, *point);
        Frame();
    }
    bool Painted() const { return static_cast<int>((*Painter()->GetWorld())(target_).Type()) == static_cast<int>(number_) + 16; }

private:
    static constexpr glm::vec2 kDragFrom{640.0f, 560.0f};

    WorldSelectionCell* DuckCell() const {
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        if (!grid) return nullptr;
        for (WorldSelectionCell* cell : grid->GetComponentsInChildren<WorldSelectionCell>()) {
            if (cell->WorldData() && cell->WorldData()->WorldId() == kDuck) return cell;
        }
        return nullptr;
    }
    // A numbered block of the palette's colour whose front face the camera sees.
    bool FindTarget() {
        World& world = *Painter()->GetWorld();
        const int colour = static_cast<int>(Painter()->toolSelection->GetSelectedBlockType());
        for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
            for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
                for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
                    if (static_cast<int>(world(x, y, z).Type()) != colour - 16) continue;
                    target_ = {x, y, z};
                    number_ = world(x, y, z).Type();
                    if (PointOnTarget()) return true;
                }
            }
        }
        return false;
    }
    std::optional<glm::vec2> PointOnTarget() const {
        const platform::Transform& model = Painter()->GetTransform();
        const glm::vec3 face = model.TransformPoint(glm::vec3(target_.x + 0.5f, target_.y + 0.5f, static_cast<float>(target_.z)));
        const glm::vec2 point(Painter()->gameCamera->WorldToScreenPoint(face));
        platform::RaycastHit hit;
        const Block* picked = Painter()->character->GetBlock(hit, point, false);
        if (!picked || picked->WorldPosition() != target_) return std::nullopt;
        return point;
    }

    std::string folder_;
    MiniGamesLibrary* library_ = nullptr;
    bool ready_ = false;
    Vector3i target_;
    BlockType number_ = BlockType::One;
    float dragStep_ = 12.0f;
};

void VoxelPainterDragAndPaintToFrame(benchmark::State& state) {
    PaintedDuck duck;
    if (!duck.Ready()) {
        state.SkipWithError("the duck did not open with a block of the palette's colour in view");
        return;
    }
    long painted = 0;
    double total = 0.0;
    for (auto _ : state) {
        duck.Prepare();
        const auto start = Clock::now();
        duck.DragAndPaint();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        painted += duck.Painted() ? 1 : 0;
    }
    const double iterations = static_cast<double>(state.iterations());
    // Four frames are drawn in the timed part: the drag's move and lift, the tap's press and release.
    state.counters["ms_per_frame"] = total * 1000.0 / iterations / 4.0;
    state.counters["target_ms_per_frame"] = 1000.0 / 60.0;
    state.counters["paints_per_iteration"] = static_cast<double>(painted) / iterations;
}

}  // namespace

BENCHMARK(VoxelPainterDragAndPaintToFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
