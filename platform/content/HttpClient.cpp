#include "platform/content/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/tasks/TaskErrors.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/util/ErrorDescription.h"
#include "platform/util/EngineLog.h"

// Threads: each request runs on a std::thread owned by the process-wide Workers registry, never
// detached. A worker touches only its Transfer and the scheduler it was started for, which it
// reaches through PostFromAnyThread. Workers that have finished are joined on the main thread when
// a request starts or completes. Each scheduler that gets a request also gets a watcher task that
// waits forever; the scheduler destroys that frame inside its destructor (while it is still whole),
// and the watcher's guard then cancels and joins that scheduler's workers, so none outlives it and
// their late results die with its queue. At process exit the registry cancels and joins whatever is
// left before libcurl is cleaned up.

namespace platform {
namespace {

constexpr float kProgressStep = 0.01f;  // smaller progress changes are not posted

// What a worker shares with the main thread.
class Transfer {
public:
    // Any thread. Stops the worker at its next step, waking it if it waits on the network.
    void Cancel() {
        cancelled_ = true;
        std::lock_guard lock(mutex_);
        if (multi_) curl_multi_wakeup(multi_);
    }
    bool Cancelled() const { return cancelled_; }

    // The worker's multi handle while it exists, so that Cancel can wake it.
    void Attach(CURLM* multi) {
        std::lock_guard lock(mutex_);
        multi_ = multi;
    }
    void Detach() { Attach(nullptr); }

    void MarkFinished() { finished_ = true; }
    bool Finished() const { return finished_; }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    CURLM* multi_ = nullptr;
};

class Workers {
public:
    static std::shared_ptr<Workers> Instance() {
        static const std::shared_ptr<Workers> instance = std::make_shared<Workers>();
        return instance;
    }

    Workers() : curlReady_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
    ~Workers() {
        for (Worker& worker : workers_) worker.transfer->Cancel();
        for (Worker& worker : workers_) worker.thread.join();
        if (curlReady_) curl_global_cleanup();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    bool CurlReady() const { return curlReady_; }

    // Main thread. Throws std::system_error when no thread can be started.
    void Start(TaskScheduler& scheduler, std::shared_ptr<Transfer> transfer, std::function<void()> work) {
        JoinFinished();
        if (std::find(watched_.begin(), watched_.end(), &scheduler) == watched_.end()) {
            Watch(Instance(), &scheduler);
            watched_.push_back(&scheduler);
        }
        workers_.push_back({&scheduler, std::move(transfer), std::thread(std::move(work))});
    }

    void JoinFinished() {
        JoinWhere([](const Worker& worker) { return worker.transfer->Finished(); });
    }

private:
    struct Worker {
        TaskScheduler* scheduler;
        std::shared_ptr<Transfer> transfer;
        std::thread thread;
    };

    // Runs inside the scheduler's destructor, when it destroys the watcher's frame.
    void CancelAndJoin(TaskScheduler* scheduler) {
        std::erase(watched_, scheduler);
        for (Worker& worker : workers_) {
            if (worker.scheduler == scheduler) worker.transfer->Cancel();
        }
        JoinWhere([&](const Worker& worker) { return worker.scheduler == scheduler; });
    }

    template <class Predicate>
    void JoinWhere(Predicate chosen) {
        for (auto worker = workers_.begin(); worker != workers_.end();) {
            if (!chosen(*worker)) {
                ++worker;
                continue;
            }
            worker->thread.join();
            worker = workers_.erase(worker);
        }
    }

    static Task<> Watch(std::weak_ptr<Workers> workers, TaskScheduler* scheduler) {
        struct Guard {
            std::weak_ptr<Workers> workers;
            TaskScheduler* scheduler;
            ~Guard() {
                if (std::shared_ptr<Workers> alive = workers.lock()) alive->CancelAndJoin(scheduler);
            }
        } guard{std::move(workers), scheduler};
        co_await AsyncOperation<>();  // never completes
    }

    const bool curlReady_;
    std::vector<Worker> workers_;
    std::vector<TaskScheduler*> watched_;
};

// The main thread's side of a request. The worker only passes it along in what it posts, so it is
// used, and let go of, on the main thread; only when posting itself fails (out of memory) is the last
// reference dropped on the worker.
struct Delivery {
    AsyncOperation<HttpResponse> operation;
    std::function<void(float)> progress;
};

struct Request {
    std::string url;
    HttpClient::Options options;
    TaskScheduler* scheduler;
    std::weak_ptr<Workers> workers;
    std::shared_ptr<Transfer> transfer;
    std::shared_ptr<Delivery> delivery;
};

// The state of one transfer that libcurl's callbacks see on the worker thread.
struct Receiver {
    const Request& request;
    CURL* easy;
    std::string body;
    float posted = 0.0f;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* context) noexcept {
    try {
        Receiver& receiver = *static_cast<Receiver*>(context);
        if (receiver.body.size() + size * count > receiver.request.options.maxBodyBytes) return 0;
        receiver.body.append(data, size * count);
        return size * count;
    } catch (...) {
        return 0;  // libcurl then fails the transfer with a write error
    }
}

int ReportProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) noexcept {
    auto& receiver = *static_cast<Receiver*>(context);
    if (total <= 0) return 0;
    // The body of a redirect is not the download.
    long status = 0;
    curl_easy_getinfo(receiver.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) return 0;
    const double ratio = static_cast<double>(now) / static_cast<double>(total);
    const float fraction = std::clamp(static_cast<float>(ratio), 0.0f, 1.0f);
    const bool finalStep = fraction == 1.0f && receiver.posted < 1.0f;
    if (!finalStep && fraction < receiver.posted + kProgressStep) return 0;
    receiver.posted = fraction;
    try {
        receiver.request.scheduler->PostFromAnyThread([delivery = receiver.request.delivery, fraction] {
            delivery->operation.SetProgress(fraction);
            if (!delivery->progress) return;
            detail::CallGuarded("Error in HttpClient progress callback", [&] { delivery->progress(fraction); });
        });
    } catch (...) {
        // Progress is advisory: a report that cannot be queued is skipped.
    }
    return 0;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

CURLcode Configure(Receiver& receiver, char* errorBuffer) {
    const HttpClient::Options& options = receiver.request.options;
    CURLcode code = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(receiver.easy, option, value);
    };
    set(CURLOPT_URL, receiver.request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 10L);
    set(CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, options.lowSpeedTimeoutSeconds);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&ReceiveBody));
    set(CURLOPT_WRITEDATA, static_cast<void*>(&receiver));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(&ReportProgress));
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&receiver));
    return code;
}

HttpResponse ErrorResponse(std::string error) { return HttpResponse{0, {}, std::move(error)}; }

std::string DescribeCurlError(CURLcode code, const char* errorBuffer) {
    return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

// Runs the transfer on the calling thread, through a multi handle so that Cancel can wake it.
HttpResponse Perform(const Request& request) {
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return ErrorResponse("libcurl could not create a transfer");
    Receiver receiver{request, easy.get(), {}};
    if (const CURLcode code = Configure(receiver, errorBuffer); code != CURLE_OK) {
        return ErrorResponse(DescribeCurlError(code, errorBuffer));
    }
    if (curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK) {
        return ErrorResponse("libcurl could not start the transfer");
    }
    request.transfer->Attach(multi.get());

    std::string failure;
    int running = 1;
    while (running > 0 && failure.empty()) {
        if (request.transfer->Cancelled()) {
            failure = "the request was cancelled because its main loop ended";
            break;
        }
        CURLMcode code = curl_multi_perform(multi.get(), &running);
        if (code == CURLM_OK && running > 0) code = curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        if (code != CURLM_OK) failure = curl_multi_strerror(code);
    }
    request.transfer->Detach();

    CURLcode result = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), easy.get());

    HttpResponse response;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (!failure.empty()) {
        response.error = std::move(failure);
    } else if (result != CURLE_OK) {
        response.error = DescribeCurlError(result, errorBuffer);
    }
    if (response.error.empty()) response.body = std::move(receiver.body);
    return response;
}

void Run(Request request) noexcept {
    HttpResponse response;
    try {
        response = Perform(request);
    } catch (...) {
        response = ErrorResponse(DescribeError(std::current_exception()));
    }
    try {
        request.scheduler->PostFromAnyThread([workers = request.workers, delivery = std::move(request.delivery),
                                              response = std::move(response)]() mutable {
            if (std::shared_ptr<Workers> alive = workers.lock()) alive->JoinFinished();
            delivery->operation.Succeed(std::move(response));
        });
    } catch (...) {
        EngineLog::Error(fmt::format("HttpClient: the response of '{}' could not be handed to the main loop: {}",
                                     request.url, DescribeError(std::current_exception())));
    }
    request.transfer->MarkFinished();
}

AsyncOperation<HttpResponse> Refuse(std::string error) {
    EngineLog::Error(error);
    return AsyncOperation<HttpResponse>::Completed(ErrorResponse(std::move(error)));
}

}  // namespace

AsyncOperation<HttpResponse> HttpClient::GetAsync(std::string url, std::function<void(float)> progress,
                                                  Options options) {
    if (url.empty()) return Refuse("HttpClient.GetAsync: the URL is empty");
    if (options.connectTimeoutSeconds < 0 || options.lowSpeedTimeoutSeconds < 0) {
        return Refuse(fmt::format("HttpClient.GetAsync: the time-outs of '{}' must not be negative", url));
    }
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) return Refuse(fmt::format("HttpClient.GetAsync: no main loop is running to complete '{}'", url));
    const std::shared_ptr<Workers> workers = Workers::Instance();
    if (!workers->CurlReady()) {
        return Refuse(fmt::format("HttpClient.GetAsync: libcurl is not available for '{}'", url));
    }

    AsyncOperation<HttpResponse> operation;
    auto transfer = std::make_shared<Transfer>();
    Request request{std::move(url), options, scheduler, workers, transfer,
                    std::make_shared<Delivery>(Delivery{operation, std::move(progress)})};
    try {
        workers->Start(*scheduler, std::move(transfer),
                       [request = std::move(request)]() mutable { Run(std::move(request)); });
    } catch (const std::system_error& error) {
        return Refuse(fmt::format("HttpClient.GetAsync: no worker thread could be started: {}", error.what()));
    }
    return operation;
}

}  // namespace platform
