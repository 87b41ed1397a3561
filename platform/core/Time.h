#pragma once

#include <cstdint>

namespace platform {

// The frame clock the engine advances in Step(dt). Static reads go to the current engine.
struct FrameClock {
    double time = 0.0;          // scaled seconds since start-up
    double unscaledTime = 0.0;  // unscaled seconds since start-up
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();  // the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float TimeSinceStart();
    static double TimeAsDouble();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
};

}  // namespace platform
