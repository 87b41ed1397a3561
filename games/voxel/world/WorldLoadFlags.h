#pragma once

#include <atomic>

namespace games::voxel {

// The two flags of a threaded world load (World::LoadAsync): the worker's completion records the
// result, then raises finished (release); the main loop polls Finished() (acquire) each frame and
// reads Loaded() and the world only after it has seen it. Reset before reuse, on the main loop.
class WorldLoadFlags {
public:
    // The completion: call from the worker.
    void Complete(bool loaded) noexcept {
        loaded_.store(loaded, std::memory_order_relaxed);
        finished_.store(true, std::memory_order_release);
    }
    bool Finished() const noexcept { return finished_.load(std::memory_order_acquire); }
    // Meaningful once Finished() returned true.
    bool Loaded() const noexcept { return loaded_.load(std::memory_order_relaxed); }
    void Reset() noexcept {
        loaded_.store(false, std::memory_order_relaxed);
        finished_.store(false, std::memory_order_relaxed);
    }

private:
    std::atomic<bool> finished_{false};
    std::atomic<bool> loaded_{false};
};

}  // namespace games::voxel
