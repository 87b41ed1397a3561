/*
 * Applies the create and destroy rules of a block kind and runs the water flow they set off. A
 * flow is a coroutine that either drops its water one cell or spreads it to the four sides, and
 * each cell filled sideways queues a flow of its own with a smaller budget. Sideways flows go
 * through the scene's water queue, while a fall carries on from a chunk object. Flows wait across
 * frames, so they hold the world's lifetime weakly and check it after each wait before touching a
 * block.
 */
#include "games/voxel/world/BlockBase.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/runtime/CoroutineQueueManager.h"
#include "games/voxel/runtime/DynamicObjectPool.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/World.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Waits.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {
namespace {

constexpr const char* NoWaterQueue = "[Voxel] No water queue in the scene: the water does not flow";

// Water treats a cell without a chunk (outside the world) as solid.
bool IsSolidForWater(const Block& block) { return block.Chunk() == nullptr || block.IsSolid(); }

// Without a queue manager the cell keeps its water, but the water does not move on.
void QueueFlood(Block& block, int steps) {
    CoroutineQueueManager* queues = CoroutineQueueManager::Instance();
    if (queues == nullptr) {
        platform::EngineLog::Warning(NoWaterQueue);
        return;
    }
    queues->WaterFlood().Run(BlockBase::FloodBlock(block, steps, false));
}

// The falling step's follow-up runs on the chunk object of the cell it fell into, outside the queue.
void StartOnChunkObject(Block& block, platform::Routine routine) {
    // The chunk is not tested for null: the caller passes a cell that already counted as open to
    // water, which a chunkless cell never does.
    if (ChunkObject* object = block.Chunk()->ChunkObject()) {
        object->StartCoroutine(std::move(routine));
    } else if (CoroutineQueueManager* queues = CoroutineQueueManager::Instance()) {
        queues->StartCoroutine(std::move(routine));
    } else {
        platform::EngineLog::Warning(NoWaterQueue);
    }
}

// The world's particle material, grey by the light of the broken block, drawn by the particles.
void TintParticles(platform::ParticleSystem& particles, uint8_t light) {
    const std::shared_ptr<const WorldData>& data = BaseWorldController::WorldData();
    std::shared_ptr<platform::Material> material = data ? data->ParticleMaterial() : nullptr;
    if (!material) return;
    // Light 255 gives 0.85; below light 150 the floor of 0.5 takes over, so debris from dark
    // places stays visible.
    const float grey = std::max(static_cast<float>(light) / 300.0f, 0.5f);
    material->SetColor(platform::Color(grey, grey, grey, 1.0f));
    particles.sharedMaterials = {material};
}

glm::vec3 CellCentre(const Block& block) {
    return {static_cast<float>(block.Wx()) + 0.5f, static_cast<float>(block.Wy()) + 0.5f, static_cast<float>(block.Wz()) + 0.5f};
}

// The flow may wait in the queue, or between its steps, past the end of its world: it ends, touching
// nothing, at the first step that finds the world's lifetime expired.
platform::Routine Flow(std::weak_ptr<const void> lifetime, Block& block, int steps) {
    // An empty pointer counts as expired too, so past this line the block has a chunk.
    if (lifetime.expired()) co_return;
    World& world = block.Chunk()->WorldRef();
    const int x = block.Wx();
    const int y = block.Wy();
    const int z = block.Wz();

    Block& below = world(x, y - 1, z);
    // At the world's floor the cell below has no chunk and counts as solid, so water there spreads
    // instead of falling.
    if (!IsSolidForWater(below)) {
        co_await platform::WaitForSeconds{BlockBase::FallStepSeconds};
        if (lifetime.expired()) co_return;
        // Falling: this cell empties, the one below fills and carries the budget on.
        block.SetType(BlockType::Air);
        block.Chunk()->SetDirty();
        // The cell below may have turned to water during the wait. The falling water then merges
        // into it, and no second flow starts.
        if (below.Type() == BlockType::Water) co_return;
        // Water beside the emptied cell can belong to another chunk, which needs its own dirty
        // mark.
        BlockBase::DirtyChunkIfWater(world(x + 1, y, z));
        BlockBase::DirtyChunkIfWater(world(x - 1, y, z));
        BlockBase::DirtyChunkIfWater(world(x, y, z + 1));
        BlockBase::DirtyChunkIfWater(world(x, y, z - 1));
        BlockBase::SetBlockToWater(below);
        below.Chunk()->SetDirty();
        // A fall costs no steps: water that drops ten cells with a budget of 3 lands with 3 left.
        StartOnChunkObject(below, BlockBase::FloodBlock(below, steps, false));
        co_return;
    }

    // The budget is tested after the fall, so water with no steps left can still drop. On flat
    // ground a budget of 3 passes 2, then 1, then 0 to the next cells, so water gets three cells
    // from its start.
    if (steps <= 0) co_return;
    --steps;
    co_await platform::WaitForSeconds{BlockBase::SpreadStepSeconds};
    if (lifetime.expired()) co_return;
    static constexpr std::array<std::pair<int, int>, 4> sides{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (const auto& [dx, dz] : sides) {
        // A side that takes no water costs no wait.
        if (!BlockBase::HorizontalFloodBlock(block, dx, dz, steps)) continue;
        co_await platform::WaitForSeconds{BlockBase::SpreadStepSeconds};
        if (lifetime.expired()) co_return;
    }
}

}  // namespace

bool BlockBase::Create(Block& block, BlockType type, platform::Transform* worldTransform) const {
    // The definition is that of the cell's present occupant, so the solid flag tells whether the
    // cell is taken, not what the new block is like.
    if (block.Chunk() == nullptr || _isSolid) return false;
    // With a visible height of 32, y = 30 is the highest cell that can be filled.
    if (block.Wy() >= block.Chunk()->WorldRef().WorldVisibleSizeY() - 1) return false;

    // Light 0 skips the tint, so the effect keeps its own materials.
    SpawnBlockParticle(block, 0, _createParticle, worldTransform, 0.0f);
    block.SetType(type);
    block.Chunk()->SetDirty();
    if (type == BlockType::Water) QueueFlood(block, MaxWaterSteps);
    return true;
}

bool BlockBase::Destroy(Block& block, platform::Transform* worldTransform, uint8_t light) const {
    if (block.Chunk() == nullptr) return false;
    // Water needs its own test when its definition is not solid; other kinds that are not solid,
    // such as air, have nothing to break.
    if (!_isSolid && block.Type() != BlockType::Water) return false;

    SpawnBlockParticle(block, light, _destroyParticle, worldTransform, 0.5f);
    block.Chunk()->SetDirty();
    block.SetType(BlockType::Air);
    // The cell is already Air, so the flow finds it open. Only the first water neighbour found
    // starts one, with a full budget whatever its earlier flow had left.
    if (Block* water = IsThereWaterBlockNeighbor(block)) QueueFlood(*water, MaxWaterSteps);
    return true;
}

bool BlockBase::Spawn3DModelIfNeeded(const Block& block) const {
    if (_model.empty()) return false;
    DynamicObjectPool* pool = DynamicObjectPool::Instance();
    // Without a pool or an instance the answer is false, which the block records as not yet
    // spawned.
    if (pool == nullptr) return false;
    platform::GameObject* instance = pool->Create(_model, glm::vec3(0.0f));
    if (instance == nullptr) return false;
    instance->GetTransform().SetPosition(CellCentre(block));
    return true;
}

void BlockBase::SpawnBlockParticle(const Block& block, uint8_t light, const std::string& particleSystem,
                                   platform::Transform* worldTransform, float yOffset) {
    if (particleSystem.empty()) return;
    DynamicObjectPool* pool = DynamicObjectPool::Instance();
    if (pool == nullptr) return;
    platform::GameObject* instance = pool->Create(particleSystem, glm::vec3(0.0f));
    if (instance == nullptr || worldTransform == nullptr) return;
    auto* particles = instance->GetComponent<platform::ParticleSystem>();
    if (particles == nullptr) return;
    if (light != 0) TintParticles(*particles, light);
    // For block (2, 3, 4) and an offset of 0.5 the local point is (2.5, 4, 4.5), the middle of the
    // cell's top face.
    const glm::vec3 local = CellCentre(block) + glm::vec3(0.0f, yOffset, 0.0f);
    instance->GetTransform().SetPosition(worldTransform->TransformPoint(local));
    instance->GetTransform().SetLocalScale(worldTransform->LocalScale());
    // Stopping first makes an instance that is still playing begin again.
    particles->Stop();
    particles->Play();
}

Block* BlockBase::IsThereWaterBlockNeighbor(Block& block) {
    if (block.Chunk() == nullptr) return nullptr;
    World& world = block.Chunk()->WorldRef();
    const int x = block.Wx();
    const int y = block.Wy();
    const int z = block.Wz();
    // The cell below is left out because water moves only down or sideways and could not rise into
    // this one.
    const std::array<Vector3i, 5> neighbours{{{x, y + 1, z}, {x - 1, y, z}, {x + 1, y, z}, {x, y, z - 1}, {x, y, z + 1}}};
    for (const Vector3i& position : neighbours) {
        Block& neighbour = world(position);
        if (neighbour.Type() == BlockType::Water) return &neighbour;
    }
    return nullptr;
}

// A plain function rather than a coroutine, so the lifetime is taken at the call, before the flow
// can sit in a queue.
platform::Routine BlockBase::FloodBlock(Block& block, int steps, bool /*applyGravity*/) {
    // A chunkless block has no world to flow in: its lifetime is empty, so the flow ends at once.
    std::weak_ptr<const void> lifetime = block.Chunk() != nullptr ? block.Chunk()->WorldRef().Lifetime() : std::weak_ptr<const void>();
    return Flow(std::move(lifetime), block, steps);
}

bool BlockBase::HorizontalFloodBlock(Block& block, int offSetX, int offSetZ, int steps) {
    if (block.Chunk() == nullptr) return false;
    World& world = block.Chunk()->WorldRef();
    const int x = block.Wx() + offSetX;
    const int y = block.Wy();
    const int z = block.Wz() + offSetZ;

    Block& side = world(x, y, z);
    // Refusing cells that are already water keeps neighbouring flows from filling each other back
    // and forth.
    if (IsSolidForWater(side) || side.Type() == BlockType::Water) return false;
    // Water runs over an edge straight down.
    Block& under = world(x, y - 1, z);
    // From (5, 4, 5) towards +x with (6, 3, 5) open, the water goes straight into (6, 3, 5), and
    // (6, 4, 5) stays as it was. Either choice has passed the solid test, so its chunk is not
    // null.
    Block& target = IsSolidForWater(under) ? side : under;
    SetBlockToWater(target);
    target.Chunk()->SetDirty();
    QueueFlood(target, steps);
    return true;
}

void BlockBase::SetBlockToWater(Block& block) {
    block.SetType(BlockType::Water);
    // The type is set first so that the column update can see the water.
    if (block.Chunk() != nullptr) ChunkRenderer::UpdateHeightColumn(block.Chunk()->WorldRef(), block.Wx(), block.Wz());
}

void BlockBase::DirtyChunkIfWater(Block& block) {
    if (block.Type() == BlockType::Water && block.Chunk() != nullptr) block.Chunk()->SetDirty();
}

}  // namespace games::voxel
