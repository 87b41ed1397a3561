// A paint by touch in the first-person coloring game, timed from the tap to the end of the frame that
// shows it: the pick by the physics ray, the right-colour check, the block's new type, the listener's
// count update, the re-meshing of the block's chunk with its coloring submesh and collider, and the
// frame drawn at 1280 x 720 by the software renderer on 8 threads without curvature. The drawing is a
// house-sized world (4 x 2 x 4 chunks) with a wall of numbered blocks 16 wide and 8 high standing
// 7 units in front of the player's eye; each timed paint is undone untimed (the block numbered again
// and its chunk re-meshed), so every iteration paints the same block. The frame of that view
// without a paint is timed alongside, as the paint's baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "IsleWorld.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/character/VoxelColoringFirstPersonCharacterSkills.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/ColorNumberCounts.h"
#include "games/voxel/worlds/ColoringMesherSetup.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Shader.h"

namespace {

using namespace platform;
using namespace games::voxel;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWallZ = 12;

class ChosenColour : public ToolSelectionController {
public:
    void Awake() override {}
    void Start() override {}
    void Choose(ToolView& view) { currentSelectedToolView_ = &view; }
};

// What the coloring controller does with a paint: the colour's count falls.
class PaintCounter : public IBlockListener {
public:
    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    void OnBlockChanged(BlockType type) override {
        counts.Painted(type);
        ++painted;
    }

    ColorNumberCounts counts;
    long painted = 0;
};

class PaintedWall {
public:
    PaintedWall() : bench_(bench::ScreenOptions1280x720()) {
        const std::shared_ptr<const WorldData>& base = BaseWorldController::WorldData();
        auto drawing = std::make_shared<VoxelColoringColorNumberData>();
        drawing->_blockBaseListAsset = base->BlockBaseListAsset();
        drawing->_opaqueMaterialAsset = base->OpaqueMaterial();
        drawing->_transparentMaterialAsset = base->TransparentMaterial();
        drawing->SetNumberMaterial(ChunkShaders::MakeNumberMaterial(bench::BlockAtlas()));
        drawing->_colorNumberConfiguration = {{1, {0.98f, 0.6f, 0.2f, 1.0f}}, {2, {0.3f, 0.75f, 0.3f, 1.0f}}};
        BaseWorldController::SetWorldData(drawing);
        SetUpColoringMesher(drawing, false);

        world_ = std::make_unique<World>("paint", nullptr, Vector3i{4, 2, 4}, logger_);
        // Lit air over a grass floor.
        for (int z = 0; z < world_->WorldVisibleSizeZ(); ++z) {
            for (int y = 0; y < world_->WorldVisibleSizeY(); ++y) {
                for (int x = 0; x < world_->WorldVisibleSizeX(); ++x) {
                    world_->SetTypeAt(x, y, z, y == 0 ? BlockType::Grass : BlockType::Air);
                    world_->SetLightAt(x, y, z, Block::MaxLight);
                }
            }
        }
        for (int y = 1; y <= 8; ++y) {
            for (int x = 8; x < 24; ++x) world_->SetTypeAt(x, y, kWallZ, (x + y) % 2 == 0 ? BlockType::One : BlockType::Two);
        }
        bench_.MeshAll(*world_);
        bench::DrawAsTheFreeBuildWorld(8);
        Shader::SetGlobalFloat(ChunkShaders::kCurvature, 0.0f);

        GameObject& eye = GameObject::Create("Character eye");
        eye.GetTransform().SetPosition({16.5f, 4.5f, kWallZ - 7.0f});
        eye.AddComponent<gamesframework::TBTag>().tagTB = CharacterSkills::mainCameraTag;
        Camera& camera = bench::AddWorldCamera(eye);

        auto& palette = GameObject::Create("Palette").AddComponent<ChosenColour>();
        GameObject& entry = GameObject::Create("Orange");
        entry.SetActive(false);
        auto& orange = entry.AddComponent<ToolView>();
        orange.SetBlockType(BlockType::ColorOne);
        palette.Choose(orange);
        skills_ = &GameObject::Create("Player").AddComponent<VoxelColoringFirstPersonCharacterSkills>();
        skills_->Init(*world_);
        skills_->_toolSelectionController = &palette;
        skills_->RegisterBlockListener(counter);
        counter.counts.Reset(2);
        counter.counts.AddNumberedBlocks(*world_, logger_);
        point_ = glm::vec2(camera.WorldToScreenPoint({target_.x + 0.5f, target_.y + 0.5f, static_cast<float>(kWallZ)}));
        for (int i = 0; i < 3; ++i) Frame();  // colliders baked, buffers grown
    }
    ~PaintedWall() { ResetColoringMesher(); }

    void Paint() { skills_->ChangeBlockCallback(point_); }
    // The block numbered again, as a replay leaves it.
    void Unpaint() {
        Block& block = (*world_)(target_.x, target_.y, target_.z);
        block.SetType(BlockType::One);
        block.Chunk()->SetDirty();
    }
    bool Painted() { return (*world_)(target_.x, target_.y, target_.z).Type() == BlockType::ColorOne; }
    void Frame() { Engine::Current().Step(kDt); }

    PaintCounter counter;

private:
    bench::IsleBench bench_;
    logger::TbLogger logger_;  // no destinations
    std::unique_ptr<World> world_;
    VoxelColoringFirstPersonCharacterSkills* skills_ = nullptr;
    Vector3i target_{15, 4, kWallZ};  // an orange block below the middle of the view
    glm::vec2 point_{0.0f};
};

template <class Untimed, class Timed>
void MeasurePaints(benchmark::State& state, PaintedWall& wall, Untimed&& untimed, Timed&& timed) {
    const long before = wall.counter.painted;
    double total = 0.0;
    long shown = 0;
    for (auto _ : state) {
        untimed();
        wall.Frame();
        const auto start = std::chrono::steady_clock::now();
        timed();
        wall.Frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        total += std::chrono::duration<double>(end - start).count();
        shown += wall.Painted() ? 1 : 0;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ms_per_paint"] = total * 1000.0 / iterations;
    state.counters["target_ms"] = 16;
    // 1 when every tap painted the block.
    state.counters["paints_per_iteration"] = static_cast<double>(wall.counter.painted - before) / iterations;
    state.counters["painted_after_frame"] = static_cast<double>(shown) / iterations;
}

void VoxelPaintToFrame(benchmark::State& state) {
    PaintedWall wall;
    MeasurePaints(
        state, wall, [&] { wall.Unpaint(); }, [&] { wall.Paint(); });
}
BENCHMARK(VoxelPaintToFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void VoxelPaintViewFrame(benchmark::State& state) {
    PaintedWall wall;
    MeasurePaints(
        state, wall, [] {}, [] {});
}
BENCHMARK(VoxelPaintViewFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
