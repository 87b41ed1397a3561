/*
 * Checks that a LogCapture takes over the engine log's sink while it lives, loses nothing written
 * by several threads at once, and then gives back the sink it found.
 */
#include "platform/util/EngineLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(EngineLogTest, CaptureSeesEveryLevelFromEveryThreadAndRestoresTheSink) {
    std::vector<LogEntry> outer;
    EngineLog::Sink previous = EngineLog::SetSink([&](const LogEntry& e) { outer.push_back(e); });
    {
        LogCapture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([] {
                for (int i = 0; i < 100; ++i) EngineLog::Warning("from a worker");
            });
        }
        // Joined before counting, so all 4 * 100 warnings are in.
        for (std::thread& thread : threads) thread.join();
        EngineLog::Log("plain");
        EngineLog::Error("broken thing");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 400u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
        EXPECT_FALSE(capture.Contains(LogLevel::Log, "broken"));
    }
    EngineLog::Log("after");
    // The sink refers to the local `outer`, so it must not stay installed after the test.
    EngineLog::SetSink(std::move(previous));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].text, "after");
}

}  // namespace
}  // namespace platform
