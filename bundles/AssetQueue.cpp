/*
 * Moves requests from a pending queue to a running one and drops them when they report that they
 * have finished. Setup() must come first, because Add() refuses requests until there is a logger.
 * Update() then attaches the finish listener and starts the routine, and OnFinished() frees the
 * slot for a later Update().
 */
#include "bundles/AssetQueue.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/util/EngineLog.h"

namespace bundles {

void AssetQueue::Setup(platform::Component& owner, const logger::TbLogger& logger) {
    _owner = &owner;
    this->logger = &logger;
    _pendingRequests.clear();
    _requests.clear();
}

void AssetQueue::Add(std::shared_ptr<AssetRequest> request) {
    if (!logger) {
        platform::EngineLog::Error(std::string(Tag) + "Add refused a request: the queue is not set up");
        return;
    }
    if (!request) {
        logger->LogError(fmt::format("{}Add refused a null request", Tag));
        return;
    }
    logger->LogInfo(fmt::format("{}Added {}", Tag, request->ToString()));
    _pendingRequests.push_back(std::move(request));
}

void AssetQueue::Update() {
    // cmp_greater_equal compares by mathematical value: with a limit of -1 and nothing running, 0
    // >= -1 holds and no request starts, where a plain >= would turn -1 into a huge unsigned
    // limit.
    if (_pendingRequests.empty() || std::cmp_greater_equal(_requests.size(), _requestExecutionLimit)) return;
    platform::Component* owner = _owner.Get();
    // Returning before the pop keeps the request pending while there is no owner to run it.
    if (!owner) return;
    std::shared_ptr<AssetRequest> request = std::move(_pendingRequests.front());
    _pendingRequests.pop_front();
    // The request joins the running queue and gets its listener before its routine starts, so even
    // one that finishes at once is found and removed. The listener captures this, so the queue
    // must stay at its address while requests run.
    _requests.push_back(request);
    request->OnFinished.AddListener([this](AssetRequest& finished) { OnFinished(finished); });
    owner->StartCoroutine(RunRequest(std::move(request)));
}

// The by-value pointer lives in the coroutine frame and keeps the request alive after OnFinished()
// has erased it from the queue.
platform::Routine AssetQueue::RunRequest(std::shared_ptr<AssetRequest> request) { co_await request->Execute(); }

void AssetQueue::OnFinished(AssetRequest& assetRequest) {
    if (logger) logger->LogInfo(fmt::format("{}AssetRequest finished: {}", Tag, assetRequest.ToString()));
    // The callback runs before the removal, so RunningCount() still includes the finished request
    // at this point.
    if (OnRequestFinished) OnRequestFinished(assetRequest);
    const auto found = std::find_if(_requests.begin(), _requests.end(),
                                    [&](const std::shared_ptr<AssetRequest>& request) { return request.get() == &assetRequest; });
    if (found != _requests.end()) _requests.erase(found);
}

void AssetQueue::Pause() {
    // Iterates over a copy, because a request that finishes during the call erases itself from
    // _requests and would invalidate the iterators.
    for (const std::shared_ptr<AssetRequest>& request : std::deque(_requests)) request->Pause();
}

void AssetQueue::Resume() {
    for (const std::shared_ptr<AssetRequest>& request : std::deque(_requests)) request->Resume();
}

void AssetQueue::Clear() {
    for (const std::shared_ptr<AssetRequest>& request : std::deque(_requests)) request->Cancel();
    // Pending requests have no listener from this queue yet, so cancelling them does not reach
    // OnFinished() here; the clear below removes them.
    for (const std::shared_ptr<AssetRequest>& request : _pendingRequests) request->Cancel();
    _pendingRequests.clear();
}

}  // namespace bundles
