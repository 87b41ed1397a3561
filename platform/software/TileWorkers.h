#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::software {

// A persistent pool of threads that runs one job over a range of indices; the calling thread works too.
// The threads start with the pool and sleep on a condition variable between jobs. A run waits only for
// the threads that joined it: one woken after the caller has found every index taken and every
// joined thread done skips that run.
class TileWorkers {
public:
    using Job = void (*)(void* context, int index);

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

private:
    void WorkerLoop();
    void Drain();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    uint64_t generation_ = 0;
    // Whether threads may still join the current run, and how many joined and are not done.
    bool open_ = false;
    int busyWorkers_ = 0;
    bool stopping_ = false;
    Job job_ = nullptr;
    void* context_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    std::atomic<bool> failed_{false};
};

}  // namespace platform::software
