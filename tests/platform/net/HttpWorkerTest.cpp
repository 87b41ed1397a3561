/*
 * Runs two downloads through one worker against a loopback server, finishes the small one while
 * the other stalls, then cancels the stalled one and watches that its callbacks stay silent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/net/HttpWorker.h"
#include "support/LoopbackHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// One worker drives every transfer at once: a stalled one holds up no other, and a cancelled one
// reports nothing once Cancel has returned.
TEST(HttpWorkerTest, TransfersRunSideBySideAndACancelledOneReportsNothing) {
    testing::LoopbackHttpServer server;
    server.SetBody("/stalled", std::string(4096, 's'));
    server.SetStall("/stalled", 16);
    server.SetBody("/small", "hello");
    HttpWorker worker;
    const auto get = [&](const char* path) {
        HttpGet request;
        request.url = server.Url(path);
        return request;
    };

    // Counts progress and completion alike; atomic because the callbacks may run on another thread
    // than the test.
    std::atomic<int> stalledReports{0};
    const HttpWorker::Id stalled =
        worker.Start(get("/stalled"), {[&](float) { ++stalledReports; }, [&](HttpResponse) { ++stalledReports; }});
    std::promise<HttpResponse> small;
    worker.Start(get("/small"), {{}, [&](HttpResponse response) { small.set_value(std::move(response)); }});
    std::future<HttpResponse> reply = small.get_future();
    // An assertion, because get() below would block for good if the reply never came.
    ASSERT_EQ(reply.wait_for(10s), std::future_status::ready) << "the small transfer finishes beside the stalled one";
    const HttpResponse response = reply.get();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");

    worker.Cancel(stalled);
    // Progress for the first 16 bytes may already have been reported, so the count is compared
    // with its value at this point and not with 0.
    const int reportsAtCancel = stalledReports.load();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(stalledReports.load(), reportsAtCancel) << "nothing of a cancelled transfer is reported after Cancel";
}

}  // namespace
}  // namespace platform
