/*
 * Steps routines held in reusable slots. Add takes over a routine's frame and RunFirstStep starts
 * it; a step ends when an awaiter calls Suspend with the next wait, and the update or end-of-frame
 * pass resumes the slot once that wait is over. A slot is freed when its root finishes, when it is
 * stopped or when its poll throws. Callers hold only an index and a generation, so stale handles
 * find nothing.
 */
#include "platform/core/RoutineScheduler.h"

#include <string>

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    for (RoutineSlot& slot : slots_) {
        if (slot.inUse) Free(slot);
    }
}

Coroutine RoutineScheduler::Add(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().index = index;
    }
    RoutineSlot& slot = slots_[index];
    slot.scheduler = this;
    slot.root = handle;
    slot.leaf = handle;
    slot.wait = {};
    slot.inUse = true;
    slot.running = false;
    slot.stopRequested = false;
    slot.finished = false;
    // The promise keeps the slot's address, so slots_ must not move its elements as it grows.
    handle.promise().slot = &slot;
    return Coroutine{index, slot.generation};
}

void RoutineScheduler::RunFirstStep(Coroutine coroutine) {
    // Kind None without running means no step has been taken yet, so a second call does nothing.
    if (RoutineSlot* slot = Find(coroutine); slot && slot->wait.kind == WaitKind::None && !slot->running) {
        Resume(*slot);
    }
}

void RoutineScheduler::Stop(Coroutine coroutine) {
    RoutineSlot* slot = Find(coroutine);
    if (!slot) return;
    // The stop comes from within the routine's own step; its frame must not be destroyed while it
    // executes, so Resume frees it afterwards.
    if (slot->running) {
        slot->stopRequested = true;
    } else {
        Free(*slot);
    }
}

bool RoutineScheduler::IsRunning(Coroutine coroutine) const { return const_cast<RoutineScheduler*>(this)->Find(coroutine) != nullptr; }

void RoutineScheduler::Suspend(RoutineSlot& slot, std::coroutine_handle<> leaf, const RoutineWait& wait) {
    // With nested routines this is the innermost one, so the next step enters it directly.
    slot.leaf = leaf;
    slot.wait = wait;
    slot.waitFrame = clock_.frameCount;
    slot.waitPass = pass_;
    switch (wait.kind) {
        case WaitKind::Seconds:
            slot.waitUntil = clock_.time + wait.amount;
            break;
        case WaitKind::SecondsRealtime:
            slot.waitUntil = clock_.realtimeSinceStartup + wait.amount;
            break;
        default:
            break;
    }
}

void RoutineScheduler::RunUpdatePass() {
    ++pass_;
    // Routines started during the pass are past their first step already; they wait for a later frame.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = slots_[i];
        if (slot.inUse && !slot.running && slot.wait.kind != WaitKind::EndOfFrame && IsDue(slot)) Resume(slot);
    }
}

void RoutineScheduler::RunEndOfFramePass() {
    ++pass_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = slots_[i];
        // A wait made during this pass holds until the next end of frame: with alternating passes,
        // one made in update pass 7 resumes in 8, one made in 8 resumes in 10.
        if (slot.inUse && !slot.running && slot.wait.kind == WaitKind::EndOfFrame && slot.waitPass < pass_) {
            Resume(slot);
        }
    }
}

bool RoutineScheduler::IsDue(RoutineSlot& slot) {
    // No wait checked here ends in the frame it began: zero seconds awaited in frame 20 end in
    // frame 21 at the earliest.
    if (slot.waitFrame >= clock_.frameCount) return false;
    if (slot.wait.kind == WaitKind::Poll) {
        try {
            return slot.wait.poll(slot.wait.context);
        } catch (...) {
            EngineLog::Error("A routine's wait condition failed, the routine was stopped: " + DescribeError(std::current_exception()));
        }
        // The error is not thrown into the routine, so a catch around its co_await does not see
        // it.
        Free(slot);
        return false;
    }
    switch (slot.wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return clock_.time >= slot.waitUntil;
        case WaitKind::SecondsRealtime:
            return clock_.realtimeSinceStartup >= slot.waitUntil;
        case WaitKind::Poll:
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    // Cleared first, because the step itself records the next wait through Suspend.
    slot.wait = {};
    slot.running = true;
    slot.leaf.resume();  // the routine's own errors end up in its promise, not here
    slot.running = false;
    if (slot.finished || slot.stopRequested) Free(slot);
}

void RoutineScheduler::Free(RoutineSlot& slot) {
    const std::coroutine_handle<> root = slot.root;
    slot.inUse = false;
    slot.root = {};
    slot.leaf = {};
    slot.wait = {};
    // Outdates handles given out earlier: a Coroutine with generation 4 no longer matches once the
    // slot is at 5.
    ++slot.generation;
    free_.push_back(slot.index);
    // Destroying the frame may run destructors that start or stop other routines; the slot is free already.
    root.destroy();
}

RoutineSlot* RoutineScheduler::Find(Coroutine coroutine) {
    if (coroutine.index >= slots_.size()) return nullptr;
    RoutineSlot& slot = slots_[coroutine.index];
    return slot.inUse && slot.generation == coroutine.generation ? &slot : nullptr;
}

// --- Routine's side of the wait protocol.

void Routine::promise_type::SimpleWait::await_suspend(Handle handle) const {
    RoutineSlot& slot = *handle.promise().slot;
    slot.scheduler->Suspend(slot, handle, wait);
}

void Routine::SuspendOnPoll(Handle handle, bool (*poll)(void*), void* context) {
    RoutineSlot& slot = *handle.promise().slot;
    slot.scheduler->Suspend(slot, handle, RoutineWait{WaitKind::Poll, 0.0, poll, context});
}

bool Routine::IsRunning(Handle handle, Coroutine coroutine) { return handle.promise().slot->scheduler->IsRunning(coroutine); }

// The child shares the parent's slot, and returning its handle starts it at once, within the same
// step.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& promise = child.handle_.promise();
    promise.slot = parent.promise().slot;
    promise.parent = parent;
    return child.handle_;
}

// Rethrows the child's error at the parent's co_await, where it can be caught.
void Routine::ChildAwaiter::await_resume() {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) { return ChildAwaiter{std::move(child)}; }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    // A child's end continues the parent in the same step; its error stays in the promise for
    // ChildAwaiter::await_resume.
    if (promise.parent) return promise.parent;
    if (promise.error) EngineLog::Error("Exception in routine: " + DescribeError(promise.error));
    // Only marked here, since this still runs inside Resume, which frees the slot once the no-op
    // handle gives control back.
    promise.slot->finished = true;
    return std::noop_coroutine();
}

}  // namespace platform
