/*
 * Static access to the current engine's frame clock, fetched anew on each call so that no reading
 * is tied to an earlier engine. The two setters check their value first, and on a bad one they log
 * an error and leave the clock unchanged.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/EngineServices.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

FrameClock& Clock() { return EngineServices::Current().Clock(); }

}  // namespace

float Time::DeltaTime() {
    const FrameClock& clock = Clock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
// The clock counts in double and is narrowed only here. After 16384 seconds neighbouring floats
// are about 2 ms apart, so long measurements need TimeAsDouble.
float Time::TimeSinceStart() { return static_cast<float>(Clock().time); }
double Time::TimeAsDouble() { return Clock().time; }
float Time::UnscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::TimeScale() { return Clock().timeScale; }
int64_t Time::FrameCount() { return Clock().frameCount; }

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        EngineLog::Error("Time.SetFixedDeltaTime: the fixed step must be a finite number greater than zero");
        return;
    }
    Clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    // An infinite scale would turn the clock infinite, or not a number on a frame of zero seconds.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        EngineLog::Error("Time.SetTimeScale: the time scale must be a finite number, not negative");
        return;
    }
    Clock().timeScale = scale;
}

}  // namespace platform
