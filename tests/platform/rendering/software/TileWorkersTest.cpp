/*
 * Checks the order TileWorkers keeps between phases: the jobs of a phase all return, its step runs
 * once, and only then does the next phase start. Jobs and steps share a Recorder through their
 * context pointer and note the counts they see; the test reads them after Run returns. A second
 * test lets a job throw and expects a log entry while the following phase still runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/software/TileWorkers.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

// Each job notes how many jobs of the phase before had returned when it started, and each step how
// many jobs of its own phase had.
struct Recorder {
    static constexpr int kPhases = 3;
    std::atomic<int> returned[kPhases] = {};
    // One slot per job, so jobs running at once never write the same element. Phase 0 has no
    // predecessor and leaves its slots unused.
    std::vector<std::atomic<int>> seenBefore[kPhases];
    std::atomic<int> stepCalls[kPhases] = {};
    int stepSaw[kPhases] = {};

    template <int Phase>
    static void Job(void* context, int index) {
        auto& self = *static_cast<Recorder*>(context);
        if constexpr (Phase > 0) self.seenBefore[Phase][static_cast<size_t>(index)] = self.returned[Phase - 1].load();
        // Counted last, so the total covers only jobs whose recording is done.
        self.returned[Phase].fetch_add(1);
    }
    template <int Phase>
    static void Step(void* context) {
        auto& self = *static_cast<Recorder*>(context);
        self.stepSaw[Phase] = self.returned[Phase].load();
        self.stepCalls[Phase].fetch_add(1);
    }
};

TEST(SoftwareRasterWorkersTest, PhasesRunInOrderEachStepOnceBetween) {
    // An empty phase in the middle keeps the order and still runs its step.
    const int counts[][Recorder::kPhases] = {{40, 300, 7}, {1, 0, 50}, {0, 5, 0}};
    for (const int threads : {1, 3, 8}) {
        TileWorkers workers(threads);
        for (const auto& count : counts) {
            // A wrong order may show only under certain timing, so each case runs 20 times on the
            // same pool, with a fresh recorder each time.
            for (int repeat = 0; repeat < 20; ++repeat) {
                Recorder recorder;
                // Atomics cannot be moved, so the vector is replaced by a new one of the right
                // size instead of being resized.
                for (int k = 0; k < Recorder::kPhases; ++k)
                    recorder.seenBefore[k] = std::vector<std::atomic<int>>(static_cast<size_t>(count[k]));
                const TileWorkers::Phase phases[] = {{count[0], &Recorder::Job<0>, &recorder, &Recorder::Step<0>},
                                                     {count[1], &Recorder::Job<1>, &recorder, &Recorder::Step<1>},
                                                     {count[2], &Recorder::Job<2>, &recorder, &Recorder::Step<2>}};
                workers.Run(phases);
                for (int k = 0; k < Recorder::kPhases; ++k) {
                    const std::string where = std::to_string(threads) + " threads, phase " + std::to_string(k);
                    EXPECT_EQ(recorder.returned[k].load(), count[k]) << where;
                    EXPECT_EQ(recorder.stepCalls[k].load(), 1) << where;
                    EXPECT_EQ(recorder.stepSaw[k], count[k]) << where << ": the step ran before the phase's jobs had all returned";
                    if (k == 0) continue;
                    for (const std::atomic<int>& seen : recorder.seenBefore[k]) {
                        // For counts 40, 300, 7 each of the 300 middle jobs must have seen 40.
                        // ASSERT stops at the first miss.
                        ASSERT_EQ(seen.load(), count[k - 1]) << where << ": a job started before the phase before ended";
                    }
                }
            }
        }
    }
}

void Throws(void*, int index) {
    if (index == 3) throw std::runtime_error("job");
}

void Counts(void* context, int) { static_cast<std::atomic<int>*>(context)->fetch_add(1); }

TEST(SoftwareRasterWorkersTest, AThrowingJobIsLoggedAndTheLaterPhasesStillRun) {
    LogCapture log;
    TileWorkers workers(4);
    std::atomic<int> later{0};
    // Throws ignores its context, so null will do, and neither phase names a step.
    const TileWorkers::Phase phases[] = {{10, &Throws, nullptr}, {25, &Counts, &later}};
    workers.Run(phases);
    EXPECT_EQ(later.load(), 25);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TileWorkers.Run: a job threw"));
}

}  // namespace
}  // namespace platform::software
