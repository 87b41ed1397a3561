#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace gamesframework {

// A handle on one worker thread running one body. The body never lets an exception escape: its
// message is kept and read on the main loop. Stopping is cooperative: RequestStop makes the handle
// read as ended at once, and a body that cares polls StopRequestedOnThisThread().
// Destroying the handle joins a finished thread and detaches a running one, which then touches
// only what its body owns. Every operation but StopRequestedOnThisThread is for the main loop.
class WorkerThread {
public:
    // Starts the body on a new thread; throws std::system_error when no thread can be made.
    explicit WorkerThread(std::function<void()> body);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Running and not asked to stop.
    bool IsAlive() const { return !Finished() && !StopRequested(); }
    // The body has returned or thrown.
    bool Finished() const { return state_->finished.load(std::memory_order_acquire); }
    bool StopRequested() const { return state_->stop.load(std::memory_order_acquire); }
    void RequestStop() { state_->stop.store(true, std::memory_order_release); }
    // What the body threw, once it has finished; empty while it runs or when it did not throw.
    std::optional<std::string> Error() const;

    // On a worker thread: whether its handle was asked to stop. False on any other thread.
    static bool StopRequestedOnThisThread();

private:
    struct State {
        std::atomic<bool> finished{false};
        std::atomic<bool> stop{false};
        std::optional<std::string> error;  // written by the worker before finished is set
    };

    static void RunBody(const std::shared_ptr<State>& state, std::function<void()>& body) noexcept;

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace gamesframework
