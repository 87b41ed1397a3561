/*
 * Runs one generation: Start checks what it was given, makes the world and starts the coroutine
 * that fills and saves it. A failed check logs and returns first, so Generate can use both the
 * generator and the world without testing them.
 */
#include "games/voxel/terrain/TerrainGeneratorController.h"

#include <exception>

#include "games/voxel/terrain/TerrainGenerator.h"
#include "games/voxel/world/World.h"
#include "logger/TbLogger.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::voxel {

// Defined here, where World is complete, because the header only declares it and unique_ptr needs
// the full type to delete it.
TerrainGeneratorController::TerrainGeneratorController() = default;
TerrainGeneratorController::~TerrainGeneratorController() = default;

void TerrainGeneratorController::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void TerrainGeneratorController::Start() {
    if (!logger_) {
        platform::EngineLog::Error("[Voxel] TerrainGeneratorController: not injected (Construct)");
        return;
    }
    if (!_terrainGenerator) {
        logger_->LogError("[Voxel] TerrainGeneratorController: no terrain generator is set");
        return;
    }
    try {
        world_ = std::make_unique<World>(_worldId, nullptr, _worldSize, *logger_);
    } catch (...) {
        logger_->LogError("[Voxel] TerrainGeneratorController: cannot make the world: " +
                          platform::DescribeError(std::current_exception()));
        return;
    }
    StartCoroutine(Generate());
}

platform::Routine TerrainGeneratorController::Generate() {
    co_await _terrainGenerator->CreateWorldFromSeed(*world_);
    // Runs only after the awaited fill routine has ended, so the save does not start between
    // slices.
    world_->SaveSync("", true);
}

}  // namespace games::voxel
