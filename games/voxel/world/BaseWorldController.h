#pragma once

#include <memory>

#include "games/voxel/world/WorldData.h"
#include "platform/core/Component.h"

namespace games::voxel {

// Base of the voxel world-scene controllers. For now only the hand-over of the chosen world from the
// selection screen to the world scene, which the block catalogue and the chunk objects read.
class BaseWorldController : public platform::Component {
public:
    // The world chosen for the next world scene, or null. Main loop only.
    static const std::shared_ptr<const voxel::WorldData>& WorldData() { return worldData_; }
    static void SetWorldData(std::shared_ptr<const voxel::WorldData> worldData) { worldData_ = std::move(worldData); }

private:
    static inline std::shared_ptr<const voxel::WorldData> worldData_;
};

}  // namespace games::voxel
