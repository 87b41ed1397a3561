#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "logger/TbLogger.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace bundles {

// A queued piece of work on one local file (a download into it, a read of it), run as a routine.
// Requests are single-use and are shared: queues hold them through std::shared_ptr.
class AssetRequest : public std::enable_shared_from_this<AssetRequest> {
public:
    // Also the state of an HTTPDownloader.
    enum class State : int32_t { Ready = 0, Executing = 1, Paused = 2, Successful = 3, Failed = 4 };

    static constexpr const char* Tag = "[AssetRequest] ";

    // The logger must outlive the request.
    AssetRequest(const logger::TbLogger& logger, std::string localPath);
    virtual ~AssetRequest() = default;
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;

    // The local path.
    const std::string& Id() const { return _localPath; }
    State CurrentState() const { return currentState_; }
    void SetCurrentState(State state) { currentState_ = state; }
    bool IsComplete() const { return currentState_ == State::Successful || currentState_ == State::Failed; }
    bool WasSuccessful() const { return currentState_ == State::Successful; }

    // Ends in the first step in which IsComplete() holds.
    platform::Routine WaitForCompletion();

    virtual platform::Routine Execute() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Cancel() = 0;

    // The full type name of the request, such as "bundles::DownloadRequest".
    std::string ToString() const;

    platform::Event<> OnFailure;
    platform::Event<AssetRequest&> OnFinished;

protected:
    // Runs the routine on the AssetRequestManager's component and waits for it; without a manager,
    // runs it inside the calling routine. The request is kept alive until the routine ends.
    platform::Routine RunOnManager(platform::Routine routine);

    const logger::TbLogger& logger;
    const std::string _localPath;

private:
    State currentState_ = State::Ready;
};

}  // namespace bundles
