/*
 * Measures the real time between two calls; the reading stays zero from StartTimer() until
 * StopTimer() stores the difference.
 */
#include "games/coloringbook/Timer.h"

#include "platform/core/Time.h"

namespace games::coloringbook {

void Timer::StartTimer() {
    timeInSeconds_ = 0.0f;
    startedAt_ = platform::Time::RealtimeSinceStartup();
}

void Timer::StopTimer() { timeInSeconds_ = platform::Time::RealtimeSinceStartup() - startedAt_; }

}  // namespace games::coloringbook
