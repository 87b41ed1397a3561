#include "platform/core/Time.h"

#include "platform/core/Engine.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

FrameClock& Clock() { return Engine::Current().Clock(); }

}  // namespace

float Time::DeltaTime() {
    const FrameClock& clock = Clock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::TimeSinceStart() { return static_cast<float>(Clock().time); }
double Time::TimeAsDouble() { return Clock().time; }
float Time::UnscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::TimeScale() { return Clock().timeScale; }
int64_t Time::FrameCount() { return Clock().frameCount; }

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        EngineLog::Error("Time.SetFixedDeltaTime: the fixed step must be greater than zero");
        return;
    }
    Clock().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        EngineLog::Error("Time.SetTimeScale: the time scale cannot be negative");
        return;
    }
    Clock().timeScale = scale;
}

}  // namespace platform
