#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <thread>
#include <vector>

namespace platform::software {

// A persistent pool of threads that runs jobs over ranges of indices; the calling thread works too.
// The threads start with the pool and sleep between runs. A run waits only for the threads that
// joined it: one woken after the run ended skips it.
class TileWorkers {
public:
    using Job = void (*)(void* context, int index);
    using Step = void (*)(void* context);

    // Part of a run: job(context, i) for every i in [0, count), then `after(context)` (if any) once, on
    // the thread that finished the last of them, before any job of the next phase starts.
    struct Phase {
        int count = 0;
        Job job = nullptr;
        void* context = nullptr;
        Step after = nullptr;
    };
    static constexpr int kMaxPhases = 4;

    // threadCount counts the caller: 1 runs every job on the calling thread.
    explicit TileWorkers(int threadCount);
    ~TileWorkers();
    TileWorkers(const TileWorkers&) = delete;
    TileWorkers& operator=(const TileWorkers&) = delete;

    int ThreadCount() const { return static_cast<int>(threads_.size()) + 1; }

    // Calls job(context, i) once for every i in [0, count), in any order and on any thread; returns
    // when all calls have returned. A job that throws is logged; the others still run. Call from one
    // thread at a time.
    void Run(int count, Job job, void* context);
    // The phases one after another (at most kMaxPhases), in one run: the threads that joined go from
    // one phase to the next without sleeping.
    void Run(std::span<const Phase> phases);

private:
    static constexpr uint32_t kOpen = 1u << 31;

    void WorkerLoop();
    void WakeAll();
    // Joins the run under way, if any.
    bool Join();
    void Leave();
    // Waits for the threads that joined to leave, and closes the run to those that come later.
    void Close();
    void Drain();
    // Phase `phase` and every empty one after it are done: their steps run and the next opens.
    void Finish(int phase);
    void AwaitOpen(int phase);

    std::vector<std::thread> threads_;
    // What the sleeping threads wait on: bumped to wake them.
    std::atomic<uint32_t> rings_{0};
    std::atomic<bool> stopping_{false};
    // kOpen while threads may join the run, and how many joined and are not done.
    std::atomic<uint32_t> state_{0};
    // The run's phases; the jobs of phase k are the indices [start_[k], start_[k + 1]) of the run.
    Phase phases_[kMaxPhases];
    int start_[kMaxPhases + 1] = {};
    int phaseCount_ = 0;
    std::atomic<int> next_{0};
    // How many phases may run jobs, and the jobs of each that returned.
    std::atomic<int> opened_{0};
    std::atomic<int> done_[kMaxPhases];
    std::atomic<bool> failed_{false};
};

}  // namespace platform::software
