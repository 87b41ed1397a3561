/*
 * Moves the engine clock by chosen amounts and checks what a Stopwatch reads while running,
 * stopped, reset and restarted. It follows unscaled time and adds up its running spans. Without an
 * engine there is no clock to read, so starting fails with a log entry.
 */
#include <gtest/gtest.h>

#include "platform/core/Stopwatch.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

using StopwatchTest = testing::EngineTest;

TEST_F(StopwatchTest, MeasuresTheEnginesRealTimeOnlyWhileRunning) {
    Stopwatch stopwatch;
    EXPECT_FALSE(stopwatch.IsRunning());
    engine().Step(0.5f);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);

    stopwatch.Start();
    engine().Step(0.25f);
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 250);  // read while running
    stopwatch.Stop();
    engine().Step(1.0f);
    stopwatch.Start();
    stopwatch.Start();  // already running: keeps its start
    engine().Step(0.125f);
    stopwatch.Stop();
    // The spans 0.25 and 0.125 add up; the second that passed while stopped does not count.
    EXPECT_DOUBLE_EQ(stopwatch.Elapsed(), 0.375);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 375);
}

TEST_F(StopwatchTest, IgnoresTheTimeScale) {
    Time::SetTimeScale(0.0f);
    Stopwatch stopwatch = Stopwatch::StartNew();
    engine().Step(0.25f);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 250);
}

TEST_F(StopwatchTest, ResetStopsAndClearsAndRestartBeginsAgainFromZero) {
    Stopwatch stopwatch = Stopwatch::StartNew();
    engine().Step(0.5f);
    stopwatch.Reset();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);

    stopwatch.Start();
    engine().Step(0.25f);
    stopwatch.Restart();
    EXPECT_TRUE(stopwatch.IsRunning());
    // Restart drops the 0.25 s measured before it, so this step alone is read.
    engine().Step(0.125f);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 125);
}

TEST_F(StopwatchTest, RoundsPartialMillisecondsDown) {
    Stopwatch stopwatch = Stopwatch::StartNew();
    engine().Step(0.0009765625f);  // 2^-10 s, just under a millisecond
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    // One step is about 0.977 ms and reads 0; two make about 1.953 ms and read 1. Powers of two
    // add without rounding error.
    engine().Step(0.0009765625f);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1);
}

// Uses no fixture, so no engine exists.
TEST(StopwatchWithoutEngineTest, CannotStartAndSaysWhy) {
    LogCapture log;
    Stopwatch stopwatch = Stopwatch::StartNew();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Stopwatch.Start: no engine is running"));
}

}  // namespace
}  // namespace platform
