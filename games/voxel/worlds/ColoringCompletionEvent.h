#pragma once

#include <string>
#include <string_view>

#include "gamesframework/analytics/AnalyticsEvent.h"

namespace games::voxel {

// The record of a completed colour-by-number drawing: the drawing, the sessions and the play time it
// took since its last replay, and the device. Each object is finished once.
class ColoringCompletionEvent : public gamesframework::AnalyticsEvent {
public:
    static constexpr int kFlags = 10;

    int Flags() const override { return kFlags; }
    std::string Name() const override { return name_; }
    void Finish() override;

    void SetLevelName(const std::string& name);
    void SetNumberOfSessionToFinish(int count);
    // The float's shortest text ("30", "2.5").
    void SetTotalTimeToCompletion(float time);

protected:
    ColoringCompletionEvent(logger::TbLogger& logger, std::string_view name);

private:
    std::string name_;
};

// The first-person coloring game's completion record.
class ColoringFinishEvent final : public ColoringCompletionEvent {
public:
    static constexpr const char* kName = "ColoringFinishEvent";

    explicit ColoringFinishEvent(logger::TbLogger& logger) : ColoringCompletionEvent(logger, kName) {}
};

}  // namespace games::voxel
