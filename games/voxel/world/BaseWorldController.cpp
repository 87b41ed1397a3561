/*
 * Carries one voxel world from its data to a meshed, saved scene. Construct must come before
 * OnEnable, which makes the World; LoadWorld then fills it and CreateWorldMesh builds an object
 * per chunk. Finishing the mesh sets worldLoaded_, and until then SaveWorld refuses, so a
 * half-loaded world never overwrites a file through it. Pausing, the back button and the optional
 * timer all save through SaveWorld. When no world could be made, world_ stays null and the later
 * steps return without doing anything.
 */
#include "games/voxel/world/BaseWorldController.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/terrain/TerrainGenerator.h"
#include "games/voxel/world/World.h"
#include "games/voxel/world/WorldLoadFlags.h"
#include "gamesframework/localization/Language.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "logger/TbLogger.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Stopwatch.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Shader.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::voxel {

BaseWorldController::BaseWorldController() = default;
BaseWorldController::~BaseWorldController() = default;

// Keeps bare pointers, so the services must outlive this controller.
void BaseWorldController::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager,
                                    logger::TbLogger& logger, gamesframework::IBackButtonPresenter& backButtonPresenter) {
    sceneManager_ = &sceneManager;
    audioManager_ = &audioManager;
    logger_ = &logger;
    backButtonPresenter_ = &backButtonPresenter;
}

void BaseWorldController::OnEnable() {
    if (logger_ == nullptr) {
        platform::EngineLog::Error("[Voxel] BaseWorldController: not injected (Construct); no world is made");
        return;
    }
    const std::shared_ptr<const voxel::WorldData>& data = WorldData();
    worldId_ = data ? data->WorldId() : std::string(UnavailableWorldId);
    // Must run before the reset below, because the chunk objects are found through the old world's
    // chunks.
    ReleaseChunkObjects();
    world_.reset();
    worldLoaded_ = false;
    quitting_ = false;
    try {
        world_ = std::make_unique<World>(worldId_, data ? data->SerializedWorld() : nullptr, _worldSize, *logger_);
    } catch (const std::invalid_argument& failure) {
        // The early return leaves world_ null and adds no back button listener.
        logger_->LogError(fmt::format("[Voxel] No world is made for '{}': {}", worldId_, failure.what()));
        return;
    }
    // These renderer settings are static, shared by the chunk renderers, and have to be in place
    // before the first chunk is meshed. The height grid takes its size from the new world.
    ChunkRenderer::SetSmoothLight(_smoothLight);
    ChunkRenderer::SetVoxelBorder(_voxelBorder);
    ChunkRenderer::SetWorldHeight(FloatGrid(world_->WorldVisibleSizeX(), world_->WorldVisibleSizeZ()));
    // The listener holds a Ref and looks it up at every press, so a press after the controller is
    // gone does nothing.
    sceneManager_->AddBackButtonListener([self = platform::Ref<BaseWorldController>(this)] {
        if (BaseWorldController* controller = self.Get()) controller->OnBack();
    });
}

void BaseWorldController::OnDisable() {
    // Drops the data but not world_: the next OnEnable needs new data, or it falls back to
    // UnavailableWorldId.
    SetWorldData(nullptr);
    ChunkObject::Clear();
}

void BaseWorldController::OnDestroy() { ReleaseChunkObjects(); }

void BaseWorldController::OnApplicationPause(bool pause) {
    // A mobile system may end a paused application without another call, so the save cannot wait
    // for a later event. Resuming saves nothing.
    if (pause) SaveWorld();
}

// Tries three sources in turn and stops at the first that works: the saved world, the embedded
// one, then the terrain generator.
platform::Routine BaseWorldController::LoadWorld() {
    if (!world_) co_return;
    // Shared with the worker, whose completion may outlive this routine.
    const auto flags = std::make_shared<WorldLoadFlags>();
    platform::Stopwatch stopwatch = platform::Stopwatch::StartNew();
    world_->LoadAsync([flags](bool loaded) { flags->Complete(loaded); });
    while (!flags->Finished()) co_await platform::NextFrame();
    stopwatch.Stop();
    logger_->LogInfo(fmt::format("[Voxel] World Loaded in: {0} ms", stopwatch.ElapsedMilliseconds()));
    bool loaded = flags->Loaded();
    if (loaded) co_return;

    stopwatch.Restart();
    // The callback writes to a local by reference, which holds because the coroutine's frame stays
    // alive across the wait.
    co_await world_->LoadFromAssetBundle([&loaded](bool result) { loaded = result; });
    stopwatch.Stop();
    logger_->LogInfo(fmt::format("[Voxel] Embedded World Loaded in: {0} ms", stopwatch.ElapsedMilliseconds()));
    if (loaded) co_return;

    TerrainGenerator* generator = _terrainGenerator.Get();
    if (generator == nullptr) {
        logger_->LogError(
            fmt::format("[Voxel] World '{}' has no file, no embedded world and no terrain generator: nothing fills it", worldId_));
        co_return;
    }
    // Not reset: the time of the embedded attempt counts.
    stopwatch.Start();
    co_await generator->CreateWorldFromSeed(*world_);
    stopwatch.Stop();
    logger_->LogInfo(fmt::format("[Voxel] World Created From Seed in: {0} ms", stopwatch.ElapsedMilliseconds()));
    stopwatch.Restart();
    // Saves through the world directly, since SaveWorld still refuses here: worldLoaded_ is set
    // only at the end of CreateWorldMesh.
    const bool saved = world_->SaveSync("", true);
    stopwatch.Stop();
    if (saved) logger_->LogInfo(fmt::format("[Voxel] World Saved in: {0} ms", stopwatch.ElapsedMilliseconds()));
}

platform::Routine BaseWorldController::CreateWorldMesh(float maxProgress) {
    if (!world_) co_return;
    // Checked once up front, so an unregistered prefab gives one message instead of a failure per
    // chunk.
    if (!platform::EngineServices::Current().Prefabs().Contains(_chunkPrefab)) {
        logger_->LogError(fmt::format("[Voxel] The chunk prefab '{}' is not registered: the world is not meshed", _chunkPrefab));
        co_return;
    }
    const Vector3i counts = world_->ChunkCounts();
    const int total = counts.x * counts.y * counts.z;
    // A tenth of the grid, rounded up, per frame.
    const int step = (total + 9) / 10;

    logger_->LogInfo("[Voxel] Creating World Mesh");
    OnCreateWorldMeshProgress(0.0f);
    platform::Stopwatch stopwatch = platform::Stopwatch::StartNew();
    int count = 0;
    for (int x = 0; x < counts.x; ++x) {
        for (int y = 0; y < counts.y; ++y) {
            for (int z = 0; z < counts.z; ++z) {
                CreateChunkMesh(x, y, z);
                ++count;
                // A 4 x 2 x 4 grid has 32 chunks and a step of (32 + 9) / 10 = 4, so it waits 8
                // times. An empty grid gives step 0, but then the loops never reach this division.
                if (count % step == 0) {
                    co_await platform::NextFrame();
                    // Scaled to the caller's share of the progress: with maxProgress 0.5, 12 of 32
                    // chunks report 0.1875.
                    OnCreateWorldMeshProgress(maxProgress * (static_cast<float>(count) / static_cast<float>(total)));
                }
            }
        }
    }
    // Props come after the last chunk, and also for worlds that were loaded rather than generated.
    if (TerrainGenerator* generator = _terrainGenerator.Get()) co_await generator->DrawProps(*world_);

    // The steps can stop short of the end: 25 chunks with step 3 last report at 24, so the full
    // value is sent here.
    OnCreateWorldMeshProgress(maxProgress);
    stopwatch.Stop();
    logger_->LogInfo(fmt::format("[Voxel] World created in: {0} ms", stopwatch.ElapsedMilliseconds()));
    worldLoaded_ = true;
    if (!_autoSaveWorld) co_return;
    // Also turns away NaN and infinity. The world is already marked as loaded, so the other saves
    // still work.
    if (!std::isfinite(_saveInterval) || _saveInterval <= 0.0f) {
        logger_->LogError(
            fmt::format("[Voxel] The save interval must be a positive number of seconds, not {}: no periodic save", _saveInterval));
        co_return;
    }
    // Cancelling first keeps a second meshing from leaving two timers running.
    CancelInvoke(&BaseWorldController::SaveWorldOnInterval);
    InvokeRepeating(&BaseWorldController::SaveWorldOnInterval, _saveInterval, _saveInterval);
}

void BaseWorldController::CreateChunkMesh(int x, int y, int z) {
    if (!world_) return;
    platform::GameObject& object = platform::Instantiate(_chunkPrefab, _worldTransform.Get());
    object.SetName(fmt::format("Chunk[{0},{1},{2}]", x, y, z));
    // Chunk indexes become block positions: chunk (2, 0, 1) stands at (2 * Size, 0, Size).
    object.GetTransform().SetPosition(
        glm::vec3(static_cast<float>(x * Chunk::Size), static_cast<float>(y * Chunk::Size), static_cast<float>(z * Chunk::Size)));
    ChunkObject* chunkObject = object.GetComponent<ChunkObject>();
    if (chunkObject == nullptr) {
        logger_->LogError(fmt::format("[Voxel] The chunk prefab '{}' has no ChunkObject on its root", _chunkPrefab));
        // Removes the useless instance; the chunk stays without an object, and the meshing loop
        // goes on with the next.
        platform::Object::Destroy(&object);
        return;
    }
    world_->CreateChunkMesh(x, y, z, *chunkObject);
}

bool BaseWorldController::SaveWorld() {
    if (!worldLoaded_ || !world_) return false;
    return world_->SaveSync("", true);
}

void BaseWorldController::SaveWorldOnInterval() { SaveWorld(); }

void BaseWorldController::SaveAndQuit() {
    if (SaveWorld()) logger_->LogInfo("World Saved!");
}

void BaseWorldController::OnBack() {
    // Only the first press saves; the flag stays set until the next OnEnable clears it.
    if (quitting_) return;
    quitting_ = true;
    SaveAndQuit();
}

void BaseWorldController::DeleteWorldFile() {
    if (world_) world_->Delete();
}

// A global shader value, so it bends every material whose shader reads the property, not just this
// world's chunks.
void BaseWorldController::EnableWorldCurvature() { platform::Shader::SetGlobalFloat(CurvatureProperty, WorldCurvature); }

void BaseWorldController::DisableWorldCurvature() { platform::Shader::SetGlobalFloat(CurvatureProperty, 0.0f); }

// Answers English whatever code is passed in.
std::string BaseWorldController::FilterSupportedLanguage(const std::string& /*languageCode*/) {
    return gamesframework::Language::English.ToString();
}

void BaseWorldController::ReleaseChunkObjects() {
    if (!world_) return;
    const Vector3i counts = world_->ChunkCounts();
    for (int z = 0; z < counts.z; ++z) {
        for (int y = 0; y < counts.y; ++y) {
            for (int x = 0; x < counts.x; ++x) {
                Chunk* chunk = world_->GetChunk(x, y, z);
                ChunkObject* object = chunk->ChunkObject();
                if (object == nullptr) continue;
                // Unlinked before it is destroyed, so the object no longer refers to a chunk that
                // OnEnable frees right afterwards.
                object->SetChunk(nullptr);
                platform::Object::Destroy(&object->GetGameObject());
            }
        }
    }
}

}  // namespace games::voxel
