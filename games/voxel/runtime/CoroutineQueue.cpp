/*
 * Caps concurrent routines by wrapping each in a runner that holds a place while it awaits the
 * routine. A runner that finishes gives up its place and sends the oldest waiting routine through
 * Run again.
 */
#include "games/voxel/runtime/CoroutineQueue.h"

#include <stdexcept>
#include <utility>

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace games::voxel {

namespace {

// Counts a runner as active for as long as its frame holds it, also when the runner is stopped.
class ActivePlace {
public:
    explicit ActivePlace(uint32_t& numActive) : numActive_(numActive) { ++numActive_; }
    ~ActivePlace() { --numActive_; }
    ActivePlace(const ActivePlace&) = delete;
    ActivePlace& operator=(const ActivePlace&) = delete;

private:
    uint32_t& numActive_;
};

}  // namespace

CoroutineQueue::CoroutineQueue(uint32_t maxActive, Starter coroutineStarter) {
    if (maxActive == 0) throw std::invalid_argument("Must be at least one");
    if (!coroutineStarter) throw std::invalid_argument("CoroutineQueue: the routine starter is missing");
    state_ = std::make_shared<State>(State{maxActive, std::move(coroutineStarter), {}, 0});
}

void CoroutineQueue::Run(platform::Routine coroutine) { Run(state_, std::move(coroutine)); }

void CoroutineQueue::Run(const std::shared_ptr<State>& state, platform::Routine coroutine) {
    if (state->numActive < state->maxActive) {
        state->starter(CoroutineRunner(state, std::move(coroutine)));
    } else {
        state->queue.push_back(std::move(coroutine));
    }
}

// The state is taken by value so that the coroutine's frame owns a share of it; a reference could
// dangle across a wait.
platform::Routine CoroutineQueue::CoroutineRunner(std::shared_ptr<State> state, platform::Routine coroutine) {
    {
        // The place is counted when this body begins, so the cap relies on the starter running it
        // at once.
        ActivePlace place(state->numActive);
        // A routine that fails still frees its place, so the queue keeps moving.
        try {
            co_await std::move(coroutine);
        } catch (...) {
            platform::EngineLog::Error("[Voxel] CoroutineQueue: a routine failed: " + platform::DescribeError(std::current_exception()));
        }
    }
    // The block above has closed, so the place is already free. Were it still held, with a cap of
    // 1 Run would see the cap reached and queue the routine again.
    if (!state->queue.empty()) {
        platform::Routine next = std::move(state->queue.front());
        state->queue.pop_front();
        Run(state, std::move(next));
    }
}

}  // namespace games::voxel
