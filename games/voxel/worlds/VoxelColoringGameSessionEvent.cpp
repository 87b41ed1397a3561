/*
 * Adds the flight time to the shared record, stopping the fly stopwatch first in case a flight is
 * still running.
 */
#include "games/voxel/worlds/VoxelColoringGameSessionEvent.h"

#include "platform/util/StringFormat.h"

namespace games::voxel {

void VoxelColoringGameSessionEvent::FinishTimers() {
    _flymodeTime.Stop();
    Set("flyTime", platform::Format("{0}", _flymodeTime.ElapsedMilliseconds() / 1000));
}

}  // namespace games::voxel
