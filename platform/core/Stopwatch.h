#pragma once

#include <cstdint>

namespace platform {

// Measures intervals of the engine's real time since start-up, so runs that step the engine with a
// fixed dt measure exactly. Created stopped at zero. Without a running engine it cannot start.
class Stopwatch {
public:
    static Stopwatch StartNew();

    void Start();
    // Adds the running interval to the elapsed time.
    void Stop();
    // Stops and clears the elapsed time.
    void Reset();
    // Clears the elapsed time and starts again.
    void Restart();

    bool IsRunning() const { return running_; }
    // Whole milliseconds, rounded down.
    int64_t ElapsedMilliseconds() const;
    // Seconds.
    double Elapsed() const;

private:
    double accumulated_ = 0.0;
    double startedAt_ = 0.0;
    bool running_ = false;
};

}  // namespace platform
