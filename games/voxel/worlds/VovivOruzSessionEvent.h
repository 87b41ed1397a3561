#pragma once

#include <map>
#include <string>

#include "gamesframework/analytics/AnalyticsEvent.h"
#include "platform/core/Stopwatch.h"

namespace games::voxel {

// The free-build world's session record: loading time, view distance, device, play and fly time and
// the blocks built and broken by type. Finish writes every key by setting it, so a second Finish
// overwrites the first one's values.
class VovivOruzSessionEvent : public gamesframework::AnalyticsEvent {
public:
    static constexpr const char* kName = "VovivOruzSession";
    static constexpr int kFlags = 10;

    explicit VovivOruzSessionEvent(logger::TbLogger& logger);

    int Flags() const override { return kFlags; }
    std::string Name() const override { return kName; }
    void Finish() override;

    // The fly stopwatch resumes / pauses.
    void StartFlyTimer() { _flymodeTime.Start(); }
    void StopFlyTimer() { _flymodeTime.Stop(); }
    void SetLevelName(const std::string& levelName);
    void SetWorldId(const std::string& worldId);
    void BlockAdded(const std::string& type);
    void BlockRemoved(const std::string& type);
    // Two decimals.
    void SetFarClipPlane(float farClipPlane);
    // Whole seconds, rounded down.
    void SetLoadingTime(int milliseconds);

private:
    void Set(const std::string& key, std::string value) { MutableParameters()[key] = std::move(value); }

    // Ordered by name, so the keys come out the same way every session.
    std::map<std::string, int> _numberOfBlockAdded;
    std::map<std::string, int> _numberOfBlockRemoved;
    platform::Stopwatch _flymodeTime;
    int _totalAdded = 0;
    int _totalRemoved = 0;
};

}  // namespace games::voxel
