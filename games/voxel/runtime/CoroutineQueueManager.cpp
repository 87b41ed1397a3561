/*
 * Owns the queue that caps water flows and publishes the live component through a static
 * reference.
 */
#include "games/voxel/runtime/CoroutineQueueManager.h"

#include <stdexcept>
#include <utility>

namespace games::voxel {

// The starter captures `this`, so the default queue must not start routines once the component is
// gone.
CoroutineQueueManager::CoroutineQueueManager()
    : _waterFlood(std::make_unique<CoroutineQueue>(WATER_FLOWS,
                                                   [this](platform::Routine routine) { return StartCoroutine(std::move(routine)); })) {}

void CoroutineQueueManager::SetWaterFlood(std::unique_ptr<CoroutineQueue> queue) {
    // WaterFlood dereferences the pointer without a check, so it must never be null.
    if (!queue) throw std::invalid_argument("CoroutineQueueManager.SetWaterFlood: the queue is missing");
    _waterFlood = std::move(queue);
}

void CoroutineQueueManager::Awake() { instance_ = this; }

void CoroutineQueueManager::OnDestroy() {
    // A manager that woke later may have taken the reference over, and it must keep it.
    if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace games::voxel
