#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "bundles/AssetRequest.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bundles {

// Pending and running requests, first in first out, with at most _requestExecutionLimit running at
// once; Update() starts at most one per call. The requests' routines run on the owner component.
class AssetQueue {
public:
    static constexpr const char* Tag = "[AssetQueue] ";

    // How many requests may run at once; 0 never starts one. Set with the component that holds it.
    int32_t _requestExecutionLimit = 1;

    // Called for every finished request.
    std::function<void(AssetRequest&)> OnRequestFinished;

    // Stores both (the logger must outlive the queue) and empties both queues.
    void Setup(platform::Component& owner, const logger::TbLogger& logger);
    // Appends to the pending requests; a null request is refused with an error line.
    void Add(std::shared_ptr<AssetRequest> request);
    // Starts the oldest pending request when fewer than the limit run; called once per frame.
    void Update();
    // The completion handler of every started request: it leaves the running requests.
    void OnFinished(AssetRequest& assetRequest);
    // Pause() or Resume() on every running request, in queue order.
    void Pause();
    void Resume();
    // Cancel() on every running request, then every pending one; then no request is pending.
    // Running requests leave as they finish.
    void Clear();

    // The first running request with this id, else the first pending one, as a T; null when none
    // matches or it is not a T.
    template <class T>
    std::shared_ptr<T> GetRequest(const std::string& id) const {
        for (const auto* requests : {&_requests, &_pendingRequests}) {
            for (const std::shared_ptr<AssetRequest>& request : *requests) {
                if (request->Id() == id) return std::dynamic_pointer_cast<T>(request);
            }
        }
        return nullptr;
    }

    size_t RunningCount() const { return _requests.size(); }
    size_t PendingCount() const { return _pendingRequests.size(); }

private:
    static platform::Routine RunRequest(std::shared_ptr<AssetRequest> request);

    platform::Ref<platform::Component> _owner;
    std::deque<std::shared_ptr<AssetRequest>> _pendingRequests;
    std::deque<std::shared_ptr<AssetRequest>> _requests;
    const logger::TbLogger* logger = nullptr;
};

}  // namespace bundles
