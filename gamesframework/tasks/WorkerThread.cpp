/*
 * Runs a body on its own thread and publishes its end through a State that the handle and the
 * thread share, so either may go first. RunBody writes the error, frees the body and then stores
 * finished with release order; Error reads the message only after its acquire load has seen
 * finished.
 */
#include "gamesframework/tasks/WorkerThread.h"

#include <exception>
#include <utility>

namespace gamesframework {

namespace {
thread_local const std::atomic<bool>* currentStop = nullptr;
}

WorkerThread::WorkerThread(std::function<void()> body) : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_, body = std::move(body)]() mutable { RunBody(state, body); });
}

WorkerThread::~WorkerThread() {
    if (!thread_.joinable()) return;
    if (Finished()) {
        thread_.join();
    } else {
        // The running thread holds its own reference to State, so it can still store finished
        // after the handle is gone.
        thread_.detach();
    }
}

std::optional<std::string> WorkerThread::Error() const {
    if (!Finished()) return std::nullopt;
    return state_->error;
}

bool WorkerThread::StopRequestedOnThisThread() { return currentStop && currentStop->load(std::memory_order_acquire); }

void WorkerThread::RunBody(const std::shared_ptr<State>& state, std::function<void()>& body) noexcept {
    currentStop = &state->stop;
    try {
        body();
    } catch (const std::exception& error) {
        state->error = error.what();
    } catch (...) {
        state->error = "an exception that is not a std::exception";
    }
    // What the body captured is released before the main loop can see the thread as finished.
    body = nullptr;
    currentStop = nullptr;
    state->finished.store(true, std::memory_order_release);
}

}  // namespace gamesframework
