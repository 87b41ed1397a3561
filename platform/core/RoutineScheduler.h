#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform {

struct RoutineSlot {
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one that waits
    RoutineWait wait;
    int64_t waitFrame = 0;  // frame in which the wait began
    uint64_t waitPass = 0;  // pass in which the wait began
    double waitUntil = 0.0;
    uint32_t generation = 0;
    uint32_t index = 0;  // its place in the scheduler's slots
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Steps every running routine once per frame. Slots are reused, so a frame with running routines
// allocates nothing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine without running it; RunFirstStep runs it up to its first wait.
    Coroutine Add(Routine routine);
    void RunFirstStep(Coroutine coroutine);
    // A stopped routine never resumes; one stopped inside its own step ends when that step returns.
    void Stop(Coroutine coroutine);
    bool IsRunning(Coroutine coroutine) const;
    size_t RunningCount() const { return slots_.size() - free_.size(); }

    // The frame loop's two passes: after Update, and at the end of the frame.
    void RunUpdatePass();
    void RunEndOfFramePass();

    void Suspend(RoutineSlot& slot, std::coroutine_handle<> leaf, const RoutineWait& wait);

private:
    bool IsDue(RoutineSlot& slot);
    void Resume(RoutineSlot& slot);
    void Free(RoutineSlot& slot);
    RoutineSlot* Find(Coroutine coroutine);

    const FrameClock& clock_;
    std::deque<RoutineSlot> slots_;  // a deque keeps slots in place while routines start routines
    std::vector<uint32_t> free_;
    uint64_t pass_ = 0;
};

}  // namespace platform
