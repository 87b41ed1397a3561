/*
 * Gathers one stretch of play and turns it into text parameters. Setters write their key at once,
 * while block and replay counts stay in members until Finish writes them. The stopwatch runs from
 * construction to Finish.
 */
#include "games/voxel/worlds/ColoringSessionEvent.h"

#include <algorithm>

#include "games/voxel/worlds/DeviceEventParameters.h"
#include "platform/util/StringFormat.h"

namespace games::voxel {

ColoringSessionEvent::ColoringSessionEvent(logger::TbLogger& logger, std::string_view name) : AnalyticsEvent(logger, name), name_(name) {
    _stopwatch.Start();
    Set("profileAge", "unavaliable");
}

void ColoringSessionEvent::BlockChanged(const std::string& type) {
    // A linear search over a vector, since a map would lose the first-paint order.
    const auto known =
        std::find_if(_numberOfBlockChanged.begin(), _numberOfBlockChanged.end(), [&](const auto& entry) { return entry.first == type; });
    if (known == _numberOfBlockChanged.end()) {
        _numberOfBlockChanged.emplace_back(type, 1);
    } else {
        ++known->second;
    }
    ++_totalChanged;
}

void ColoringSessionEvent::SetLevelName(const std::string& name) { Set("levelName", name); }

void ColoringSessionEvent::SetStartedComplete(bool value) { Set("startedComplete", value ? "True" : "False"); }

void ColoringSessionEvent::SetLoadingTime(int loadingTime) { Set("loadingTime", platform::Format("{0}", loadingTime / 1000)); }

// The division is done on integers before the cast, so 1999 ms gives 1.0, not 1.999.
float ColoringSessionEvent::GetTime() const { return static_cast<float>(_stopwatch.ElapsedMilliseconds() / 1000); }

void ColoringSessionEvent::Finish() {
    // Comes first and expects "RAM" to be absent, so a second Finish on the same object trips its
    // assertion.
    AddDeviceParameters(MutableParameters());
    Set("numberOfReplays", std::to_string(_numberOfRetries));
    _stopwatch.Stop();
    Set("elapsedTime", platform::Format("{0}", _stopwatch.ElapsedMilliseconds() / 1000));
    FinishTimers();
    for (const auto& [type, count] : _numberOfBlockChanged) Set(type + "Changed", std::to_string(count));
    Set("blocksChanged", std::to_string(_totalChanged));
}

}  // namespace games::voxel
