#include "platform/software/TileWorkers.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <immintrin.h>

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
    const Phase phase{count, job, context, nullptr};
    Run({&phase, 1});
}

void TileWorkers::Run(std::span<const Phase> phases) {
    if (phases.empty()) return;
    if (phases.size() > kMaxPhases) {
        EngineLog::Error("TileWorkers.Run: " + std::to_string(phases.size()) + " phases is more than " + std::to_string(kMaxPhases) +
                         "; nothing is run");
        return;
    }
    failed_.store(false, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        phaseCount_ = static_cast<int>(phases.size());
        for (int k = 0; k < phaseCount_; ++k) {
            const Phase& phase = phases[static_cast<size_t>(k)];
            phases_[k] = phase;
            if (phase.job == nullptr) phases_[k].count = 0;
            phases_[k].count = std::max(phases_[k].count, 0);
            start_[k + 1] = start_[k] + phases_[k].count;
            done_[k].store(0, std::memory_order_relaxed);
        }
        next_.store(0, std::memory_order_relaxed);
        opened_.store(0, std::memory_order_relaxed);
        open_ = true;
        ++generation_;
    }
    Finish(-1);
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
    const int total = start_[phaseCount_];
    int phase = 0;
    for (int index = next_.fetch_add(1, std::memory_order_relaxed); index < total; index = next_.fetch_add(1, std::memory_order_relaxed)) {
        while (index >= start_[phase + 1]) ++phase;
        AwaitOpen(phase);
        try {
            phases_[phase].job(phases_[phase].context, index - start_[phase]);
        } catch (...) {
            failed_.store(true, std::memory_order_relaxed);
        }
        if (done_[phase].fetch_add(1, std::memory_order_acq_rel) + 1 == phases_[phase].count) Finish(phase);
    }
}

void TileWorkers::Finish(int phase) {
    // Finish(-1) opens the first phase (and passes the empty ones at the start).
    for (int k = phase; k < phaseCount_; ++k) {
        if (k >= 0 && phases_[k].after != nullptr) {
            try {
                phases_[k].after(phases_[k].context);
            } catch (...) {
                failed_.store(true, std::memory_order_relaxed);
            }
        }
        if (k + 1 < phaseCount_) {
            opened_.store(k + 2, std::memory_order_release);
            opened_.notify_all();
        }
        if (k + 1 >= phaseCount_ || phases_[k + 1].count > 0) break;
    }
}

void TileWorkers::AwaitOpen(int phase) {
    // The phase before is finishing its last jobs: a short wait, spent awake first.
    constexpr int kSpins = 4096;
    for (int spin = 0; spin < kSpins; ++spin) {
        if (opened_.load(std::memory_order_acquire) > phase) return;
        _mm_pause();
    }
    for (int seen = opened_.load(std::memory_order_acquire); seen <= phase; seen = opened_.load(std::memory_order_acquire))
        opened_.wait(seen, std::memory_order_acquire);
}

}  // namespace platform::software
