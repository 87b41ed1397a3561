#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/Coroutine.h"
#include "platform/core/Routine.h"

namespace games::voxel {

// Runs routines with a cap on how many run at once; the others wait and start oldest first as running
// ones end. A routine stopped by the owner of its runner frees its place too. Main loop only.
class CoroutineQueue {
public:
    using Starter = std::function<platform::Coroutine(platform::Routine)>;

    // Throws std::invalid_argument("Must be at least one") for a maxActive of 0, and for a missing
    // starter.
    CoroutineQueue(uint32_t maxActive, Starter coroutineStarter);

    // Starts the routine through the starter when fewer than maxActive run, else queues it.
    void Run(platform::Routine coroutine);

    uint32_t MaxActive() const { return state_->maxActive; }
    uint32_t NumActive() const { return state_->numActive; }
    size_t NumWaiting() const { return state_->queue.size(); }

private:
    // Shared with the runners, which may end after the queue.
    struct State {
        uint32_t maxActive;
        Starter starter;
        std::deque<platform::Routine> queue;
        uint32_t numActive = 0;
    };

    static void Run(const std::shared_ptr<State>& state, platform::Routine coroutine);
    // Runs one routine, honouring its waits, then starts the oldest waiting one.
    static platform::Routine CoroutineRunner(std::shared_ptr<State> state, platform::Routine coroutine);

    std::shared_ptr<State> state_;
};

}  // namespace games::voxel
