#pragma once

#include "games/voxel/worlds/ColoringCompletionEvent.h"
#include "games/voxel/worlds/ColoringSessionEvent.h"

namespace games::voxel {

// The painter's session record: the shared one, without timers of its own.
class VoxelPainterGameSessionEvent final : public ColoringSessionEvent {
public:
    static constexpr const char* kName = "VoxelPainterGameSession";

    explicit VoxelPainterGameSessionEvent(logger::TbLogger& logger) : ColoringSessionEvent(logger, kName) {}
};

// The painter's completion record.
class PainterFinishEvent final : public ColoringCompletionEvent {
public:
    static constexpr const char* kName = "PainterFinishEvent";

    explicit PainterFinishEvent(logger::TbLogger& logger) : ColoringCompletionEvent(logger, kName) {}
};

}  // namespace games::voxel
