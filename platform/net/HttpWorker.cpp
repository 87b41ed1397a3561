/*
 * Runs many in-memory GETs side by side on one thread. Start puts a Transfer into the map and
 * wakes the worker, whose loop in Run takes in new requests, drives libcurl, reports what ended
 * and then sleeps in Poll. Finish and FailAll make the done call and erase the entry. Cancel only
 * marks a transfer, and the worker's next TakeRequests removes it, so the map and the multi handle
 * are changed together by one thread.
 */
#include "platform/net/HttpWorker.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "platform/net/CurlEasy.h"

// Threads: the worker alone drives the multi handle and owns each transfer's body; mutex_ hands new
// transfers over and lets Cancel find them. A transfer's gate is held while its listener runs, so Cancel
// can wait a report out; the lock order is mutex_, then a gate, because libcurl may report progress
// while the worker removes a transfer under mutex_.

namespace platform {
namespace {

constexpr float kProgressStep = 0.01f;  // smaller progress changes are not reported

}  // namespace

struct HttpWorker::Transfer final : CurlEasy::Receiver {
    Transfer(const HttpGet& get, Listener listener) : listener(std::move(listener)), easy(get, *this) {}

    // Runs the report unless the transfer was cancelled.
    template <class Report>
    void Notify(const Report& report) noexcept {
        // Held for the whole report, so a listener that cancelled its own transfer from here would
        // deadlock.
        std::lock_guard lock(gate);
        if (cancelled) return;
        try {
            report();
        } catch (...) {
            // The listener loses only this report.
        }
    }

    void Cancel() {
        std::lock_guard lock(gate);
        cancelled = true;
    }

    // Moves the body out, so it can be called only once. A failed transfer gives its error and
    // status but drops the partial body.
    HttpResponse Response(CURLcode result) {
        HttpResponse response;
        response.status = easy.Status();
        if (result == CURLE_OK) {
            response.body = std::move(body);
        } else {
            response.error = easy.Describe(result);
        }
        return response;
    }

    void OnBody(std::string_view bytes) override { body.append(bytes); }

    void OnProgress(int64_t received, int64_t total) override {
        const double ratio = static_cast<double>(received) / static_cast<double>(total);
        const float fraction = std::clamp(static_cast<float>(ratio), 0.0f, 1.0f);
        // With 0.995 reported, 1.0 is less than a step away, yet must still be told. Once 1.0 has
        // been reported, neither test lets another report through.
        const bool last = fraction == 1.0f && reported < 1.0f;
        if (!last && fraction < reported + kProgressStep) return;
        reported = fraction;
        Notify([&] {
            if (listener.progress) listener.progress(fraction);
        });
    }

    const Listener listener;
    CurlEasy easy;
    std::mutex gate;
    // Atomic because TakeRequests reads it without taking the gate.
    std::atomic<bool> cancelled{false};
    // The worker's alone.
    bool added = false;
    std::string body;
    float reported = 0.0f;
};

HttpWorker& HttpWorker::Shared() {
    static HttpWorker worker;
    return worker;
}

// thread_ is the last member declared, so everything Run uses exists before the thread starts.
HttpWorker::HttpWorker() : thread_(&HttpWorker::Run, this) {}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    multi_.Wake();
    // The multi handle may be touched from this thread only after the join; from then on the map
    // needs no lock either.
    thread_.join();
    for (auto& [id, transfer] : transfers_) {
        transfer->Cancel();
        // multi_ is destroyed after transfers_, but each easy handle still has to be removed
        // before it goes.
        if (transfer->added) multi_.Remove(transfer->easy);
    }
}

HttpWorker::Id HttpWorker::Start(HttpGet get, Listener listener) {
    // Built before the lock is taken, so a slow or throwing set-up neither holds up the worker nor
    // leaves an entry behind.
    auto transfer = std::make_unique<Transfer>(get, std::move(listener));
    std::lock_guard lock(mutex_);
    const Id id = nextId_++;
    transfers_.emplace(id, std::move(transfer));
    // Without the wake-up, the request could wait out the current Poll, up to kMaxWait.
    multi_.Wake();
    return id;
}

void HttpWorker::Cancel(Id id) {
    std::lock_guard lock(mutex_);
    const auto entry = transfers_.find(id);
    if (entry == transfers_.end()) return;
    // mutex_ is still held, so the worker cannot erase the transfer between the search and this
    // call.
    entry->second->Cancel();
    multi_.Wake();
}

void HttpWorker::Run() noexcept {
    for (;;) {
        try {
            if (!TakeRequests()) return;
            if (const CURLMcode code = multi_.Perform(); code != CURLM_OK) {
                FailAll(curl_multi_strerror(code));
                // The added transfers are gone by now; the next round starts with those still
                // waiting.
                continue;
            }
            while (const std::optional<CurlMulti::Ended> ended = multi_.NextEnded()) Finish(*ended);
            if (const CURLMcode code = multi_.Poll(CurlMulti::kMaxWait); code != CURLM_OK) FailAll(curl_multi_strerror(code));
        } catch (const std::exception& error) {
            FailAll(error.what());
        } catch (...) {
            FailAll("the HTTP worker failed");
        }
    }
}

bool HttpWorker::TakeRequests() {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    for (auto entry = transfers_.begin(); entry != transfers_.end();) {
        Transfer& transfer = *entry->second;
        // Tested before the add, so a transfer cancelled early never reaches libcurl.
        if (transfer.cancelled) {
            if (transfer.added) multi_.Remove(transfer.easy);
            entry = transfers_.erase(entry);
            continue;
        }
        if (!transfer.added && multi_.Add(transfer.easy) != CURLM_OK) {
            // The entry was never added, so it is reported and erased without a Remove.
            transfer.Notify([&] { transfer.listener.done(HttpResponse{0, {}, "libcurl could not start the transfer"}); });
            entry = transfers_.erase(entry);
            continue;
        }
        transfer.added = true;
        ++entry;
    }
    return true;
}

void HttpWorker::Finish(const CurlMulti::Ended& ended) {
    std::lock_guard lock(mutex_);
    // libcurl names an ended transfer only by its handle, so the map is searched for it.
    const auto entry =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& each) { return each.second->easy.Handle() == ended.easy; });
    assert(entry != transfers_.end() && "every handle in the multi handle belongs to a transfer");
    Transfer& transfer = *entry->second;
    multi_.Remove(transfer.easy);
    // Removal from the multi handle leaves the easy handle usable, so its status can still be
    // read. The erase has to come last, because the report uses the transfer.
    transfer.Notify([&] { transfer.listener.done(transfer.Response(ended.result)); });
    transfers_.erase(entry);
}

void HttpWorker::FailAll(const char* reason) noexcept {
    std::lock_guard lock(mutex_);
    for (auto entry = transfers_.begin(); entry != transfers_.end();) {
        Transfer& transfer = *entry->second;
        // Transfers not yet handed to libcurl are not affected by the failure and stay for the
        // next TakeRequests.
        if (!transfer.added) {
            ++entry;
            continue;
        }
        multi_.Remove(transfer.easy);
        transfer.Notify([&] { transfer.listener.done(HttpResponse{0, {}, reason}); });
        entry = transfers_.erase(entry);
    }
}

}  // namespace platform
