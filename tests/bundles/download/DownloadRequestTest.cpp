/*
 * Runs DownloadRequests through a queue with a single place, against a loopback server and real
 * files. Listener events and log lines go into one journal, so a test can check what was reported
 * and also in which order. Log lines may come from worker threads, which is why the journal is
 * reached through a lock. A test sets up the route, adds requests, steps frames until a condition
 * holds, and then compares state, journal, files and the queue's counts.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RequestManagerTest.h"
#include "bundles/DownloadListener.h"
#include "bundles/DownloadRequest.h"
#include "platform/core/Time.h"

namespace bundles::testing {
namespace {

using State = AssetRequest::State;

// Served 2048 bytes at a time, the body takes 15 pieces (14 x 2048 = 28672), so a test that waits
// for 4096 bytes on disk acts in the middle of the transfer.
constexpr size_t kBodySize = 30000;

class DownloadRequestTest : public RequestManagerTest {
protected:
    DownloadRequestTest() : body(Body(kBodySize)), path(PathOf("bundle-a_v1")), queue(AddManager(1).DownloadQueue()) {
        server.SetBody("/bundle", body);
        // The callback uses mutex and journal, which are declared after queue; it is set here in
        // the constructor's body, where all members exist.
        logs->SetJournal([this](const std::string& line) { Note(line); });
    }
    // The log destination belongs to a base class and outlives this fixture's members. Without the
    // reset, a worker that logs during teardown would call into a journal already destroyed.
    ~DownloadRequestTest() override { logs->SetJournal(nullptr); }

    // A request whose listener writes its events into the journal.
    std::shared_ptr<DownloadRequest> Request(int64_t expectedCrc = 0, const std::string& name = "listener") {
        // Requests made here share one path and one URL, so a later one works on the file an
        // earlier one left.
        auto request = std::make_shared<DownloadRequest>(logger, path, server.Url("/bundle"), expectedCrc);
        request->AddListener(Listener(name));
        return request;
    }

    std::shared_ptr<DownloadListener> Listener(const std::string& name) {
        // The callbacks copy name, since the reference passed in may be gone when they run.
        // progressCalls is one count for the listeners of the whole fixture, not one for each
        // name.
        return std::make_shared<DownloadListener>([this, name] { Note(name + " start"); }, [this, name](float) { Note(name + " success"); },
                                                  [this, name](float) { Note(name + " failure"); },
                                                  [this, name](float) { ++progressCalls; });
    }

    void Note(const std::string& line) {
        std::lock_guard lock(mutex);
        journal.push_back(line);
    }
    // Returns a copy made under the lock, so callers can walk the lines while a worker adds more.
    std::vector<std::string> Journal() {
        std::lock_guard lock(mutex);
        return journal;
    }
    // The listener's events in order, without log lines.
    std::vector<std::string> Events(const std::string& name = "listener") {
        std::vector<std::string> events;
        for (const std::string& line : Journal()) {
            // The space after the name keeps a listener apart from one whose longer name begins
            // the same way.
            if (line.starts_with(name + " ")) events.push_back(line);
        }
        return events;
    }
    size_t IndexOf(const std::string& fragment) {
        const std::vector<std::string> lines = Journal();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(fragment) != std::string::npos) return i;
        }
        // A missing fragment gives a value above every index. In EXPECT_LT a missing left side
        // therefore fails, but a missing right side passes, so the presence of the right one needs
        // a check of its own.
        return SIZE_MAX;
    }

    const std::string body;
    const std::string path;
    AssetQueue& queue;
    std::mutex mutex;  // the journal is written by the logger from worker threads too
    std::vector<std::string> journal;
    int progressCalls = 0;
};

TEST_F(DownloadRequestTest, ASuccessfulDownloadTellsItsListenersAndLeavesTheQueue) {
    auto request = Request();
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));

    EXPECT_EQ(request->CurrentState(), State::Successful);
    EXPECT_EQ(Events(), (std::vector<std::string>{"listener start", "listener success"}));
    EXPECT_GT(progressCalls, 0);
    EXPECT_EQ(ReadFile(path), body);
    EXPECT_EQ(queue.RunningCount(), 0u);
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[DownloadRequest] Starting download : " + server.Url("/bundle")));
}

TEST_F(DownloadRequestTest, AnExpectedCrcOfZeroChecksNothingAndAWrongOneFailsBeforeTheErrorIsLogged) {
    // Computed over the good body, this is the sum that the second request expects while the
    // server sends it something else.
    const int64_t crc = static_cast<int64_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    // An expected CRC of 0 switches the check off. This run also puts the good file in place that
    // the corrupt download must not touch.
    auto unchecked = Request(0);
    queue.Add(unchecked);
    ASSERT_TRUE(StepUntil([&] { return unchecked->IsComplete(); }));
    EXPECT_TRUE(unchecked->WasSuccessful());

    server.SetBody("/bundle", "a corrupted copy");
    auto corrupt = Request(crc, "corrupt");
    queue.Add(corrupt);
    ASSERT_TRUE(StepUntil([&] { return corrupt->IsComplete(); }));

    EXPECT_EQ(corrupt->CurrentState(), State::Failed);
    EXPECT_EQ(Events("corrupt"), (std::vector<std::string>{"corrupt start", "corrupt failure"}));
    EXPECT_EQ(ReadFile(path), body) << "the good file from before stays";
    EXPECT_FALSE(Exists(path + ".download"));
    // The line quotes both sums as decimal numbers. The 16 is the length of "a corrupted copy"
    // without its closing null character.
    const std::string error = "[DownloadRequest] Corrupted File. URL: " + server.Url("/bundle") +
                              " CRC: " + std::to_string(crc32_z(0L, reinterpret_cast<const Bytef*>("a corrupted copy"), 16)) +
                              " Expected CRC: " + std::to_string(crc);
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Error, error));
    EXPECT_TRUE(
        logs->LoggedExactly(logger::Level::Warning, "[DownloadRequest] Download error. Could not download: " + server.Url("/bundle")));
    // Both texts are in the same journal, so their indices show that the listeners hear of the
    // failure before the error line is written. The LoggedExactly check above makes sure that the
    // right side is there at all.
    EXPECT_LT(IndexOf("corrupt failure"), IndexOf("Corrupted File"));
    EXPECT_EQ(queue.RunningCount(), 0u);
}

TEST_F(DownloadRequestTest, APausedRequestKeepsItsPlaceAndFinishesAfterResume) {
    server.SetTrickle("/bundle", 2048, std::chrono::milliseconds(10));
    auto request = Request();
    auto waiting = Request(0, "waiting");
    queue.Add(request);
    queue.Add(waiting);
    // value_or covers the frames before the partial file exists. At 4096 bytes, two pieces of the
    // body are on disk and most of it is still to come.
    ASSERT_TRUE(StepUntil([&] { return ReadFile(path + ".download").value_or("").size() >= 4096; }));

    queue.Pause();
    // Two lines are expected, one for the pause being asked for and one for the download having
    // stopped; these frames give the request time to get from the first to the second.
    Step(10);
    EXPECT_EQ(request->CurrentState(), State::Paused);
    EXPECT_EQ(queue.RunningCount(), 1u);
    EXPECT_EQ(queue.PendingCount(), 1u) << "the paused request still holds the only place";
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[DownloadRequest] Pausing download: " + server.Url("/bundle")));
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[DownloadRequest] Download Paused: " + server.Url("/bundle")));

    // The slow sending is switched off before Resume, so that the rest of the body arrives without
    // delay.
    server.SetTrickle("/bundle", 0, std::chrono::milliseconds(0));
    queue.Resume();
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[DownloadRequest] Resuming download: " + server.Url("/bundle")));
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));
    EXPECT_EQ(request->CurrentState(), State::Successful);
    // Pausing and resuming are not reported to listeners, and the start is not reported a second
    // time.
    EXPECT_EQ(Events(), (std::vector<std::string>{"listener start", "listener success"}));
    EXPECT_EQ(ReadFile(path), body);
    ASSERT_TRUE(StepUntil([&] { return waiting->IsComplete(); })) << "the place is free again";
}

TEST_F(DownloadRequestTest, ClearFailsTheRunningRequestWithNoticeAndThePendingOneSilently) {
    server.SetTrickle("/bundle", 2048, std::chrono::milliseconds(10));
    auto running = Request(0, "running");
    auto pending = Request(0, "pending");
    queue.Add(running);
    queue.Add(pending);
    // Clear must meet a download already under way, so the test waits until the server has seen
    // the request.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/bundle") == 1; }));

    queue.Clear();
    ASSERT_TRUE(StepUntil([&] { return queue.RunningCount() == 0; }));
    EXPECT_EQ(running->CurrentState(), State::Failed);
    EXPECT_EQ(Events("running"), (std::vector<std::string>{"running start", "running failure"}));
    EXPECT_EQ(pending->CurrentState(), State::Failed);
    // The pending request never ran: its state turns to Failed, but its listener hears neither a
    // start nor a failure.
    EXPECT_TRUE(Events("pending").empty());
    EXPECT_EQ(queue.PendingCount(), 0u);
    EXPECT_FALSE(Exists(path + ".download"));
}

TEST_F(DownloadRequestTest, CancellingAPausedRequestDeletesItsPartialFileAndEndsIt) {
    server.SetTrickle("/bundle", 2048, std::chrono::milliseconds(10));
    auto request = Request();
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return ReadFile(path + ".download").value_or("").size() >= 4096; }));
    request->Pause();
    Step(3);
    // A pause keeps the partial file, which is what makes the next check meaningful.
    ASSERT_TRUE(Exists(path + ".download"));

    request->Cancel();
    // No frame is stepped since Cancel, so the file has to be deleted within the call. The request
    // still needs frames to end its routine and give up its place in the queue.
    EXPECT_FALSE(Exists(path + ".download"));
    ASSERT_TRUE(StepUntil([&] { return queue.RunningCount() == 0; }));
    EXPECT_EQ(request->CurrentState(), State::Failed);
    EXPECT_EQ(Events(), (std::vector<std::string>{"listener start", "listener failure"}));
}

TEST_F(DownloadRequestTest, AFailedDownloadTellsEveryListenerOnce) {
    server.SetStatus("/bundle", 404);
    auto request = Request();
    auto other = Request(0, "other");
    const std::shared_ptr<DownloadListener> extra = Listener("extra");
    other->AddListener(extra);
    // The same listener is added twice and must still be told once.
    other->AddListener(extra);
    // Takes over the listeners of other, which is never queued itself: the events for "other" and
    // "extra" come from request.
    request->AddListerners(*other);
    // Passing the request to itself adds nothing new, so its own listener still gets a single
    // start and a single failure.
    request->AddListerners(*request);
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));

    EXPECT_EQ(request->CurrentState(), State::Failed);
    EXPECT_EQ(Events(), (std::vector<std::string>{"listener start", "listener failure"}));
    EXPECT_EQ(Events("other"), (std::vector<std::string>{"other start", "other failure"}));
    EXPECT_EQ(Events("extra"), (std::vector<std::string>{"extra start", "extra failure"}));
    EXPECT_TRUE(
        logs->LoggedExactly(logger::Level::Warning, "[DownloadRequest] Download error. Could not download: " + server.Url("/bundle")));
}

TEST_F(DownloadRequestTest, AListenerReportsTheGameSecondsTheDownloadTook) {
    // No duration is negative, so if the callback were never called, the lower bound below would
    // fail.
    float seconds = -1.0f;
    auto request = std::make_shared<DownloadRequest>(logger, path, server.Url("/bundle"), 0);
    // A listener may leave out callbacks; here just the one for success is given.
    request->AddListener(std::make_shared<DownloadListener>(
        nullptr, [&](float value) { seconds = value; }, nullptr, nullptr));
    queue.Add(request);
    ASSERT_TRUE(StepUntil([&] { return request->IsComplete(); }));
    ASSERT_TRUE(request->WasSuccessful());
    // The time is game time, so a download that is stepped to its end takes at least one frame and
    // cannot exceed the time since the start.
    EXPECT_GE(seconds, kDt);
    EXPECT_LE(seconds, static_cast<float>(platform::Time::TimeSinceStart()));
}

}  // namespace
}  // namespace bundles::testing
