/*
 * Records a building session as text parameters. Level, world, view distance and loading time are
 * written as they arrive; block counts and the two stopwatches are held until Finish. Play time
 * runs from construction, fly time just between StartFlyTimer and StopFlyTimer.
 */
#include "games/voxel/worlds/VovivOruzSessionEvent.h"

#include "platform/core/EngineServices.h"
#include "platform/services/DeviceProfile.h"
#include "platform/util/StringFormat.h"

namespace games::voxel {
namespace {

// Integer division drops the remainder, so 2999 ms becomes "2".
std::string WholeSeconds(int64_t milliseconds) { return platform::Format("{0}", milliseconds / 1000); }

}  // namespace

VovivOruzSessionEvent::VovivOruzSessionEvent(logger::TbLogger& logger) : AnalyticsEvent(logger, kName) {
    _stopwatch.Start();
    Set("profileAge", "unavaliable");
}

void VovivOruzSessionEvent::SetLevelName(const std::string& levelName) { Set("levelName", levelName); }

void VovivOruzSessionEvent::SetWorldId(const std::string& worldId) { Set("worldId", worldId); }

void VovivOruzSessionEvent::BlockAdded(const std::string& type) {
    // A type seen for the first time is inserted with 0 and then raised to 1, so no set-up per
    // type is needed.
    ++_numberOfBlockAdded[type];
    ++_totalAdded;
}

void VovivOruzSessionEvent::BlockRemoved(const std::string& type) {
    ++_numberOfBlockRemoved[type];
    ++_totalRemoved;
}

void VovivOruzSessionEvent::SetFarClipPlane(float farClipPlane) { Set("farClipPlane", platform::Format("{0:0.00}", farClipPlane)); }

void VovivOruzSessionEvent::SetLoadingTime(int milliseconds) { Set("loadingTime", WholeSeconds(milliseconds)); }

void VovivOruzSessionEvent::Finish() {
    const platform::DeviceProfile& device = platform::EngineServices::Current().Device();
    Set("RAM", std::to_string(device.systemMemoryMB));
    Set("GPU", device.graphicsDeviceName);
    Set("GPUArc", device.graphicsDeviceVersion);
    Set("ProcessorCores", std::to_string(device.processorCount));
    Set("DeviceModel", device.deviceModel);
    _stopwatch.Stop();
    Set("elapsedTime", WholeSeconds(_stopwatch.ElapsedMilliseconds()));
    // Closes a flight still in progress, so its time is included.
    _flymodeTime.Stop();
    Set("flyTime", WholeSeconds(_flymodeTime.ElapsedMilliseconds()));
    // The suffix keeps the two maps apart: a type both built and broken gets one "Added" and one
    // "Removed" key.
    for (const auto& [type, count] : _numberOfBlockAdded) Set(type + "Added", std::to_string(count));
    for (const auto& [type, count] : _numberOfBlockRemoved) Set(type + "Removed", std::to_string(count));
    Set("blocksAdded", std::to_string(_totalAdded));
    Set("blocksRemoved", std::to_string(_totalRemoved));
}

}  // namespace games::voxel
