#pragma once

#include <memory>

#include "games/voxel/runtime/CoroutineQueue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::voxel {

// Holds the scene's water queue: at most WATER_FLOWS flows at once, started on this component.
class CoroutineQueueManager : public platform::Component {
public:
    static constexpr uint32_t WATER_FLOWS = 20;

    CoroutineQueueManager();

    // The live manager (set when it wakes, cleared when destroyed), or null.
    static CoroutineQueueManager* Instance() { return instance_.Get(); }

    CoroutineQueue& WaterFlood() { return *_waterFlood; }
    void SetWaterFlood(std::unique_ptr<CoroutineQueue> queue);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<CoroutineQueueManager> instance_;
    std::unique_ptr<CoroutineQueue> _waterFlood;
};

}  // namespace games::voxel
