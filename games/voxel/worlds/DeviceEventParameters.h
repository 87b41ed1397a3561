#pragma once

#include "gamesframework/analytics/IAnalyticsLogger.h"

namespace games::voxel {

// "RAM" (added: an event is finished once, so the key is new), then "GPU", "GPUArc",
// "ProcessorCores" and "DeviceModel" of the running device.
void AddDeviceParameters(gamesframework::ParameterDictionary& parameters);

}  // namespace games::voxel
