/*
 * Adds up intervals read from the current engine's real-time clock. Closed intervals are kept in
 * accumulated_, while an open one is worked out from startedAt_ at each reading, so nothing has to
 * tick.
 */
#include "platform/core/Stopwatch.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

std::optional<double> Now() {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) return std::nullopt;
    return engine->Clock().realtimeSinceStartup;
}

}  // namespace

Stopwatch Stopwatch::StartNew() {
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start() {
    // Starting twice keeps the first start time, so the open interval is not cut short.
    if (running_) return;
    const std::optional<double> now = Now();
    if (!now) {
        EngineLog::Error("Stopwatch.Start: no engine is running, so there is no clock to measure; the stopwatch stays stopped");
        return;
    }
    startedAt_ = *now;
    running_ = true;
}

void Stopwatch::Stop() {
    if (!running_) return;
    // Elapsed counts the open interval only while running_ is set, so it has to be read before the
    // flag is cleared.
    accumulated_ = Elapsed();
    running_ = false;
}

void Stopwatch::Reset() {
    accumulated_ = 0.0;
    running_ = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::Elapsed() const {
    if (!running_) return accumulated_;
    // An engine gone or replaced since Start (its clock began again) adds nothing.
    const std::optional<double> now = Now();
    return accumulated_ + (now ? std::max(*now - startedAt_, 0.0) : 0.0);
}

// For example, 1.2345 seconds gives 1234.
int64_t Stopwatch::ElapsedMilliseconds() const { return static_cast<int64_t>(std::floor(Elapsed() * 1000.0)); }

}  // namespace platform
