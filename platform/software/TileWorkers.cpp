/*
 * Spreads indexed jobs over the calling thread and a pool of sleeping workers, phase after phase.
 * Run lays the phases end to end in one index range, opens state_ and rings rings_; the caller and
 * the workers that join then take indices from next_ until the range is used up. The thread that
 * returns a phase's last job runs its step and opens the next phase through opened_. Close waits
 * for the joined workers, so the next run can rewrite the shared fields without a lock.
 */
#include "platform/software/TileWorkers.h"

#include <algorithm>
#include <string>
#include <system_error>

#include <immintrin.h>

#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

// Whether `done()` came true within some 4,000 pauses (tens to a few hundred microseconds, by the processor).
template <class Done>
bool SpinUntil(Done&& done) {
    constexpr int kSpins = 4096;
    for (int spin = 0; spin < kSpins; ++spin) {
        if (done()) return true;
        _mm_pause();
    }
    return done();
}

}  // namespace

TileWorkers::TileWorkers(int threadCount) {
    // The caller is one of threadCount, so 8 starts 7 workers, and 1 or less starts none.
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
    stopping_.store(true, std::memory_order_release);
    // Sleeping workers look at stopping_ only after a ring; without one, join would never return.
    WakeAll();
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
    // Plain and relaxed writes are enough here: the last Close left no worker inside, and the
    // release store to state_ below shows them to those that join.
    failed_.store(false, std::memory_order_relaxed);
    phaseCount_ = static_cast<int>(phases.size());
    for (int k = 0; k < phaseCount_; ++k) {
        const Phase& phase = phases[static_cast<size_t>(k)];
        phases_[k] = phase;
        // A phase without a job counts as empty, yet its step still runs.
        if (phase.job == nullptr) phases_[k].count = 0;
        phases_[k].count = std::max(phases_[k].count, 0);
        // Counts 3, 0, 2 give starts 0, 3, 3, 5: index 3 passes the empty phase and is job 0 of
        // phase 2.
        start_[k + 1] = start_[k] + phases_[k].count;
        done_[k].store(0, std::memory_order_relaxed);
    }
    next_.store(0, std::memory_order_relaxed);
    opened_.store(0, std::memory_order_relaxed);
    // Done before the run opens, so the steps of empty phases at the start run on the caller.
    Finish(-1);
    // Publishes the run to the threads that join it.
    state_.store(kOpen, std::memory_order_release);
    if (!threads_.empty()) WakeAll();
    Drain();
    // Workers may still be in jobs that use the caller's contexts, so Run must not return before
    // they leave.
    Close();
    if (failed_.load(std::memory_order_relaxed)) EngineLog::Error("TileWorkers.Run: a job threw; its part of the work is incomplete");
}

void TileWorkers::WakeAll() {
    rings_.fetch_add(1, std::memory_order_release);
    rings_.notify_all();
}

void TileWorkers::Close() {
    uint32_t state = kOpen;
    // Succeeds only when nobody is joined. The weak exchange may also fail with state still kOpen,
    // and is then simply tried again.
    while (!state_.compare_exchange_weak(state, 0, std::memory_order_acq_rel, std::memory_order_acquire)) {
        if (state != kOpen) {
            // The joined threads are on their last jobs: awake, the caller sees them leave at once,
            // where a sleep would wait for the scheduler to wake it.
            if (!SpinUntil([this] { return state_.load(std::memory_order_acquire) == kOpen; }))
                state_.wait(state, std::memory_order_acquire);
        }
        state = kOpen;
    }
}

bool TileWorkers::Join() {
    uint32_t state = state_.load(std::memory_order_relaxed);
    while ((state & kOpen) != 0) {
        // Checking kOpen and counting itself in are one exchange, so Close cannot shut the run in
        // between.
        if (state_.compare_exchange_weak(state, state + 1, std::memory_order_acquire, std::memory_order_relaxed)) return true;
    }
    return false;
}

void TileWorkers::Leave() {
    if (state_.fetch_sub(1, std::memory_order_acq_rel) == kOpen + 1) state_.notify_all();
}

void TileWorkers::WorkerLoop() {
    uint32_t heard = 0;
    while (true) {
        rings_.wait(heard, std::memory_order_acquire);
        heard = rings_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) return;
        if (Join()) {
            Drain();
            Leave();
        }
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
            // The failed job still counts in done_ below, or the next phase would never open.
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
            // After phase 0 this stores 2: phases 0 and 1 may run.
            opened_.store(k + 2, std::memory_order_release);
            opened_.notify_all();
        }
        // A phase with jobs is finished by its own last job; an empty one has none, so the loop
        // passes it here.
        if (k + 1 >= phaseCount_ || phases_[k + 1].count > 0) break;
    }
}

void TileWorkers::AwaitOpen(int phase) {
    // The phase before is finishing its last jobs: a short wait, spent awake first.
    const auto opened = [this, phase] { return opened_.load(std::memory_order_acquire) > phase; };
    if (SpinUntil(opened)) return;
    for (int seen = opened_.load(std::memory_order_acquire); seen <= phase; seen = opened_.load(std::memory_order_acquire))
        opened_.wait(seen, std::memory_order_acquire);
}

}  // namespace platform::software
