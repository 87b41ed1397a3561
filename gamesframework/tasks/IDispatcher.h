#pragma once

#include <functional>
#include <memory>

namespace gamesframework {

class WorkerThread;

// Calls back on the main loop once a worker thread has ended.
class IDispatcher {
public:
    virtual ~IDispatcher() = default;
    virtual void WaitForCompletion(std::shared_ptr<WorkerThread> currentThread, std::function<void()> onComplete) = 0;
};

}  // namespace gamesframework
