#pragma once

#include "games/voxel/worlds/ColoringSessionEvent.h"
#include "platform/core/Stopwatch.h"

namespace games::voxel {

// The first-person coloring game's session record: the shared one and the time flown ("flyTime").
// A new event's fly stopwatch is stopped even while the player flies.
class VoxelColoringGameSessionEvent final : public ColoringSessionEvent {
public:
    static constexpr const char* kName = "VoxelColoringGameSession";

    explicit VoxelColoringGameSessionEvent(logger::TbLogger& logger) : ColoringSessionEvent(logger, kName) {}

    void StartFlyTimer() { _flymodeTime.Start(); }
    void StopFlyTimer() { _flymodeTime.Stop(); }

private:
    void FinishTimers() override;

    platform::Stopwatch _flymodeTime;
};

}  // namespace games::voxel
