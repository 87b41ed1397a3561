/*
 * Copies the device profile into an event's parameters as text. The first key doubles as a check
 * that the event has not been finished before.
 */
#include "games/voxel/worlds/DeviceEventParameters.h"

#include <cassert>
#include <string>

#include "platform/core/EngineServices.h"
#include "platform/services/DeviceProfile.h"

namespace games::voxel {

void AddDeviceParameters(gamesframework::ParameterDictionary& parameters) {
    const platform::DeviceProfile& device = platform::EngineServices::Current().Device();
    // The emplace stands outside the assert, so "RAM" is still written in builds that drop
    // assertions.
    [[maybe_unused]] const bool added = parameters.emplace("RAM", std::to_string(device.systemMemoryMB)).second;
    assert(added && "an event is finished once");
    parameters["GPU"] = device.graphicsDeviceName;
    parameters["GPUArc"] = device.graphicsDeviceVersion;
    parameters["ProcessorCores"] = std::to_string(device.processorCount);
    parameters["DeviceModel"] = device.deviceModel;
}

}  // namespace games::voxel
