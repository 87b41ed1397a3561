#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamesframework/analytics/AnalyticsEvent.h"

namespace games::voxel {

// One stretch of play of a colour-by-number game, from the scene's start or a resume to the next pause
// or the scene's end: the drawing, whether it opened complete, the loading time, the device, the
// replays, the play time and the blocks painted per colour, in first-paint order. Each object is
// finished once.
class ColoringSessionEvent : public gamesframework::AnalyticsEvent {
public:
    static constexpr int kFlags = 10;

    int Flags() const override { return kFlags; }
    std::string Name() const override { return name_; }
    void Finish() override;

    // `type` is the colour's block-type name.
    void BlockChanged(const std::string& type);
    void SetLevelName(const std::string& name);
    void SetStartedComplete(bool value);
    // Whole seconds of `loadingTime` milliseconds, rounded down.
    void SetLoadingTime(int loadingTime);
    void GameReplayed() { ++_numberOfRetries; }
    // Whole seconds of play so far; the stopwatch keeps running.
    float GetTime() const;

protected:
    // The play stopwatch starts.
    ColoringSessionEvent(logger::TbLogger& logger, std::string_view name);

    // The game's own timers, written after "elapsedTime".
    virtual void FinishTimers() {}
    void Set(const std::string& key, std::string value) { MutableParameters()[key] = std::move(value); }

private:
    std::string name_;
    // In first-insertion order.
    std::vector<std::pair<std::string, int>> _numberOfBlockChanged;
    int _totalChanged = 0;
    int _numberOfRetries = 0;
};

}  // namespace games::voxel
