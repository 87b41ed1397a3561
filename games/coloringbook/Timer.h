#pragma once

#include "games/coloringbook/ITimer.h"

namespace games::coloringbook {

// A stopwatch on the real-time clock: StopTimer() leaves the seconds since StartTimer() in
// TimeInSeconds().
class Timer : public ITimer {
public:
    float TimeInSeconds() const override { return timeInSeconds_; }
    void StartTimer() override;
    void StopTimer() override;

private:
    float timeInSeconds_ = 0.0f;
    float startedAt_ = 0.0f;
};

}  // namespace games::coloringbook
