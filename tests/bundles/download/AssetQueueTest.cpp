/*
 * Drives an AssetQueue frame by frame with scripted requests that transfer nothing, so a test
 * decides when a request ends and in which state. The test shares ownership of each request with
 * the queue and can still look at it after the queue has let it go. Control moves with Step: the
 * queue's update starts a pending request, and the request's own routine, run later in a frame,
 * reports the end through OnFinished. The cases cover the limit on running requests, lookup by id
 * and type, and how far Clear, Pause and Resume reach.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RequestManagerTest.h"
#include "bundles/DownloadRequest.h"
#include "platform/core/Waits.h"

namespace bundles::testing {
namespace {

using State = AssetRequest::State;

// Runs until the test tells it how to end; a cancel ends it in the next frame.
class ScriptedRequest : public AssetRequest {
public:
    ScriptedRequest(const logger::TbLogger& logger, std::string id) : AssetRequest(logger, std::move(id)) {}

    // The wait looks at end once a frame, so a value set by the test takes effect in the next
    // Step, not at the assignment. The final state is set before OnFinished is invoked, so that
    // its handlers already see it.
    platform::Routine Execute() override {
        SetCurrentState(State::Executing);
        started = true;
        co_await platform::WaitUntil{[this] { return end.has_value(); }};
        SetCurrentState(*end);
        OnFinished.Invoke(*this);
    }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    // The state changes at once, while the routine notices end only in the next frame. A request
    // still pending has no routine waiting, so for it only the state changes and OnFinished is not
    // invoked.
    void Cancel() override {
        SetCurrentState(State::Failed);
        end = State::Failed;
    }

    std::optional<State> end;
    bool started = false;
    int pauses = 0;
    int resumes = 0;
};

class AssetQueueTest : public RequestManagerTest {
protected:
    std::shared_ptr<ScriptedRequest> Add(AssetQueue& queue, const std::string& id) {
        auto request = std::make_shared<ScriptedRequest>(logger, id);
        queue.Add(request);
        return request;
    }
};

TEST_F(AssetQueueTest, StartsOneRequestPerFrameUpToTheLimitAndTheNextOnlyAfterOneFinishes) {
    AssetQueue& queue = AddManager(2).DownloadQueue();
    std::vector<std::shared_ptr<ScriptedRequest>> requests;
    for (int i = 0; i < 5; ++i) requests.push_back(Add(queue, "r" + std::to_string(i)));
    const auto started = [&] {
        std::vector<bool> flags;
        for (const auto& request : requests) flags.push_back(request->started);
        return flags;
    };

    Step();
    EXPECT_EQ(started(), (std::vector<bool>{true, false, false, false, false}));
    Step();
    EXPECT_EQ(started(), (std::vector<bool>{true, true, false, false, false}));
    // Both places are taken after two frames, so three more change nothing: r0 and r1 run, r2 to
    // r4 wait.
    Step(3);
    EXPECT_EQ(queue.RunningCount(), 2u);
    EXPECT_EQ(queue.PendingCount(), 3u);

    requests[1]->end = State::Successful;
    Step();  // r1 leaves in this frame's routine step, after the queue's update
    EXPECT_EQ(queue.RunningCount(), 1u);
    EXPECT_FALSE(requests[2]->started);
    Step();
    EXPECT_EQ(started(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(queue.RunningCount(), 2u);
}

TEST_F(AssetQueueTest, RequestsFinishingInTheOppositeOrderBothLeaveAndAreReported) {
    AssetQueue& queue = AddManager(2).DownloadQueue();
    std::vector<std::string> finished;
    queue.OnRequestFinished = [&](AssetRequest& request) { finished.push_back(request.Id()); };
    auto first = Add(queue, "first");
    auto second = Add(queue, "second");
    Step(2);
    ASSERT_EQ(queue.RunningCount(), 2u);

    // The later request ends first, so the queue has to remove the one that reported its end, not
    // the one that has run longest.
    second->end = State::Successful;
    Step();
    first->end = State::Failed;
    Step();

    EXPECT_EQ(finished, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(queue.RunningCount(), 0u);
    EXPECT_EQ(queue.GetRequest<ScriptedRequest>("first"), nullptr);
    EXPECT_EQ(queue.GetRequest<ScriptedRequest>("second"), nullptr);
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[AssetQueue] Added " + first->ToString()));
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[AssetQueue] AssetRequest finished: " + second->ToString()));
    // The text is the type's name and holds no id, so both requests give the same string and the
    // two log checks above cannot tell them apart.
    EXPECT_EQ(first->ToString(), "bundles::testing::(anonymous namespace)::ScriptedRequest");
}

TEST_F(AssetQueueTest, GetRequestPrefersTheRunningOneAndChecksTheType) {
    AssetQueue& queue = AddManager(1).DownloadQueue();
    auto running = Add(queue, "same");
    // Two requests may share an id. With a limit of 1, one frame starts the first and leaves the
    // second pending.
    auto pending = Add(queue, "same");
    Step();

    ASSERT_TRUE(running->started);
    EXPECT_EQ(queue.GetRequest<ScriptedRequest>("same"), running);
    EXPECT_EQ(queue.GetRequest<AssetRequest>("same"), running);
    // A matching id is not enough: a request of another type gives null. The line below shows that
    // ids are compared with regard to case.
    EXPECT_EQ(queue.GetRequest<DownloadRequest>("same"), nullptr);
    EXPECT_EQ(queue.GetRequest<ScriptedRequest>("Same"), nullptr);
}

TEST_F(AssetQueueTest, ALimitOfZeroNeverStartsARequest) {
    // Zero is taken as a real limit and does not mean unlimited.
    AssetQueue& queue = AddManager(0).ReadQueue();
    auto request = Add(queue, "never");
    Step(5);
    EXPECT_FALSE(request->started);
    EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(AssetQueueTest, ClearCancelsEveryRequestAndEmptiesThePendingOnesWhileRunningOnesLeaveAsTheyFinish) {
    AssetQueue& queue = AddManager(1).DownloadContentQueue();
    auto running = Add(queue, "running");
    auto pending = Add(queue, "pending");
    Step();

    queue.Clear();
    EXPECT_EQ(running->CurrentState(), State::Failed);
    EXPECT_EQ(pending->CurrentState(), State::Failed);
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_EQ(queue.RunningCount(), 1u) << "a running request leaves only when it finishes";
    // The cancelled routine sees end in this frame and reports, which frees its place.
    Step();
    EXPECT_EQ(queue.RunningCount(), 0u);
    EXPECT_FALSE(pending->started);
}

TEST_F(AssetQueueTest, PauseAndResumeReachOnlyTheRunningRequests) {
    AssetQueue& queue = AddManager(1).DownloadQueue();
    auto running = Add(queue, "running");
    auto pending = Add(queue, "pending");
    Step();
    queue.Pause();
    queue.Resume();
    EXPECT_EQ(running->pauses, 1);
    EXPECT_EQ(running->resumes, 1);
    EXPECT_EQ(pending->pauses + pending->resumes, 0);
}

TEST_F(AssetQueueTest, ANullRequestIsRefused) {
    AssetQueue& queue = AddManager().DownloadQueue();
    queue.Add(nullptr);
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_TRUE(logs->Logged(logger::Level::Error, "[AssetQueue] Add refused a null request"));
}

}  // namespace
}  // namespace bundles::testing
