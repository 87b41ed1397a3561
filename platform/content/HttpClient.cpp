#include "platform/content/HttpClient.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "platform/net/HttpGet.h"
#include "platform/net/HttpWorker.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskErrors.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

// Threads: requests run on the shared HttpWorker, which reaches the main loop only through
// PostFromAnyThread, and what it posts names its request by key; so each request's operation and
// progress callback are made, used and let go of on the main thread, in PendingRequests. The first
// request of each scheduler also starts a watcher task that waits forever; the scheduler destroys that
// frame inside its destructor (while it is still whole), and the watcher's guard then cancels the
// scheduler's requests: once HttpWorker::Cancel returns nothing more is posted for them, and what was
// posted already dies with the scheduler's queue.

namespace platform {
namespace {

AsyncOperation<HttpResponse> Refuse(std::string error) {
    EngineLog::Error(error);
    return AsyncOperation<HttpResponse>::Completed(HttpResponse{0, {}, std::move(error)});
}

HttpGet GetOf(std::string url, const HttpClient::Options& options) {
    HttpGet get;
    get.url = std::move(url);
    get.rules.connectTimeout = std::chrono::seconds(options.connectTimeoutSeconds);
    get.rules.lowSpeedTimeout = std::chrono::seconds(options.lowSpeedTimeoutSeconds);
    get.rules.maxBodyBytes = options.maxBodyBytes;
    return get;
}

// The requests in flight of the live main loop. Main thread only.
class PendingRequests : public std::enable_shared_from_this<PendingRequests> {
public:
    static std::shared_ptr<PendingRequests> Instance() {
        static const std::shared_ptr<PendingRequests> instance = std::make_shared<PendingRequests>();
        return instance;
    }

    // Throws what HttpWorker::Start throws.
    AsyncOperation<HttpResponse> Start(TaskScheduler& scheduler, HttpGet get, std::function<void(float)> progress) {
        if (watched_ != &scheduler) {
            Watch(weak_from_this());
            watched_ = &scheduler;
        }
        const Key key = nextKey_++;
        const std::string url = get.url;
        const HttpWorker::Id transfer = worker_.Start(std::move(get), Listen(scheduler, key, url));
        AsyncOperation<HttpResponse> operation;
        requests_.emplace(key, Request{transfer, operation, std::move(progress)});
        return operation;
    }

private:
    using Key = uint64_t;

    struct Request {
        HttpWorker::Id transfer;
        AsyncOperation<HttpResponse> operation;
        std::function<void(float)> progress;
    };

    // What the worker calls: it posts the report to the main loop, and holds nothing of it.
    HttpWorker::Listener Listen(TaskScheduler& scheduler, Key key, std::string url) {
        const std::weak_ptr<PendingRequests> self = weak_from_this();
        auto progress = [self, &scheduler, key](float fraction) {
            try {
                scheduler.PostFromAnyThread([self, key, fraction] {
                    if (const std::shared_ptr<PendingRequests> alive = self.lock()) alive->Progress(key, fraction);
                });
            } catch (...) {
                // Progress is advisory: a report that cannot be queued is skipped.
            }
        };
        auto done = [self, &scheduler, key, url = std::move(url)](HttpResponse response) {
            try {
                scheduler.PostFromAnyThread([self, key, response = std::move(response)]() mutable {
                    if (const std::shared_ptr<PendingRequests> alive = self.lock()) alive->Complete(key, std::move(response));
                });
            } catch (...) {
                EngineLog::Error(fmt::format("HttpClient: the response of '{}' could not be handed to the main loop: {}", url,
                                             DescribeError(std::current_exception())));
            }
        };
        return {std::move(progress), std::move(done)};
    }

    void Progress(Key key, float fraction) {
        const auto entry = requests_.find(key);
        if (entry == requests_.end()) return;
        Request& request = entry->second;  // a map entry stays put while the callback starts more requests
        request.operation.SetProgress(fraction);
        if (!request.progress) return;
        detail::CallGuarded("Error in HttpClient progress callback", [&] { request.progress(fraction); });
    }

    void Complete(Key key, HttpResponse response) {
        auto entry = requests_.extract(key);
        if (entry.empty()) return;
        entry.mapped().operation.Succeed(std::move(response));
    }

    // Runs inside the scheduler's destructor, when it destroys the watcher's frame.
    void CancelAll() {
        watched_ = nullptr;
        for (const auto& [key, request] : requests_) worker_.Cancel(request.transfer);
        requests_.clear();
    }

    static Task<> Watch(std::weak_ptr<PendingRequests> requests) {
        struct Guard {
            std::weak_ptr<PendingRequests> requests;
            ~Guard() {
                if (const std::shared_ptr<PendingRequests> alive = requests.lock()) alive->CancelAll();
            }
        } guard{std::move(requests)};
        co_await AsyncOperation<>();  // never completes
    }

    HttpWorker& worker_ = HttpWorker::Shared();  // made first, so it outlives this registry
    TaskScheduler* watched_ = nullptr;
    Key nextKey_ = 1;
    std::map<Key, Request> requests_;
};

}  // namespace

AsyncOperation<HttpResponse> HttpClient::GetAsync(std::string url, std::function<void(float)> progress, Options options) {
    if (url.empty()) return Refuse("HttpClient.GetAsync: the URL is empty");
    if (options.connectTimeoutSeconds < 0 || options.lowSpeedTimeoutSeconds < 0) {
        return Refuse(fmt::format("HttpClient.GetAsync: the time-outs of '{}' must not be negative", url));
    }
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) return Refuse(fmt::format("HttpClient.GetAsync: no main loop is running to complete '{}'", url));
    try {
        return PendingRequests::Instance()->Start(*scheduler, GetOf(url, options), std::move(progress));
    } catch (const std::exception& error) {
        return Refuse(fmt::format("HttpClient.GetAsync: '{}' could not be started: {}", url, error.what()));
    }
}

}  // namespace platform
