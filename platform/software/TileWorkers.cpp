#include "platform/software/TileWorkers.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/util/EngineLog.h"

namespace platform::software {

TileWorkers::TileWorkers(int threadCount) {
    const int workers = std::max(threadCount, 1) - 1;
    threads_.reserve(static_cast<size_t>(workers));
    try {
        for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error& error) {
        // The threads started so far keep working; the caller works too.
        EngineLog::Warning("TileWorkers: starting thread " + std::to_string(threads_.size() + 2) + " of " + std::to_string(workers + 1) +
                           " failed (" + error.what() + "); working with " + std::to_string(threads_.size() + 1));
    }
}

TileWorkers::~TileWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void TileWorkers::Run(int count, Job job, void* context) {
    if (job == nullptr || count <= 0) return;
    failed_.store(false, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        open_ = true;
        ++generation_;
    }
    wake_.notify_all();
    Drain();
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return busyWorkers_ == 0; });
        open_ = false;
    }
    if (failed_.load(std::memory_order_relaxed)) EngineLog::Error("TileWorkers.Run: a job threw; its part of the work is incomplete");
}

void TileWorkers::WorkerLoop() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || (open_ && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        ++busyWorkers_;
        lock.unlock();
        Drain();
        lock.lock();
        if (--busyWorkers_ == 0) finished_.notify_one();
    }
}

void TileWorkers::Drain() {
    for (int index = next_.fetch_add(1, std::memory_order_relaxed); index < count_; index = next_.fetch_add(1, std::memory_order_relaxed)) {
        try {
            job_(context_, index);
        } catch (...) {
            failed_.store(true, std::memory_order_relaxed);
        }
    }
}

}  // namespace platform::software
