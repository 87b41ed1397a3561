/*
 * Runs HTTP requests against a loopback server and checks what the client hands back. The fixture
 * tests start a request, then step the engine until the operation is done, since results and
 * progress are delivered from the main loop. Failures come back as data in the response rather
 * than as exceptions, so the tests read the status, body and error together. The range test talks
 * to the server over a raw socket instead, and the last test runs with no engine.
 */
#include "platform/content/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/util/EngineLog.h"
#include "tests/platform/support/EngineTest.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A loopback port that is bound, so nobody else takes it, but not listening: connections are refused.
class RefusingPort {
public:
    // The zeroed address leaves the port at 0, which asks the system for a free one. Only
    // getsockname can tell which port that was, so it has to follow bind.
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port_ = ntohs(address.sin_port);
    }
    // Closing the socket frees the port for others, so the object must outlive the requests aimed
    // at its URL.
    ~RefusingPort() { ::close(socket_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ok"; }

private:
    int socket_;
    uint16_t port_ = 0;
};

// Sends a raw request to the server and reads the whole answer (the server closes after one).
std::string Exchange(uint16_t port, const std::string& request) {
    // A failed connect or a partial send skips the reading and gives an empty answer, which then
    // fails the caller's status line check. The request must already hold the blank line that ends
    // its headers.
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    std::string answer;
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[1024];
        // recv gives 0 once the server closes and a negative value on an error; either ends the
        // loop. Appending by count keeps zero bytes in the answer.
        ssize_t received = 0;
        while ((received = ::recv(connection, buffer, sizeof(buffer), 0)) > 0) answer.append(buffer, received);
    }
    ::close(connection);
    return answer;
}

// The body has 10 bytes, at offsets 0 to 9. "bytes=-3" therefore means the last three, 7 to 9, and
// "bytes=8-100" is cut to 8 to 9. "bytes=10-" starts just past the end, so it gets a 416 that
// names the full length.
TEST(HttpLoopbackServerTest, AnswersRangeRequests) {
    testing::LoopbackHttpServer server;
    server.SetBody("/data", "0123456789");
    const struct {
        const char* range;
        const char* statusLine;
        const char* contentRange;
        const char* body;
    } cases[] = {
        {nullptr, "HTTP/1.1 200 OK", nullptr, "0123456789"},
        {"bytes=2-4", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 2-4/10", "234"},
        {"bytes=7-", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 7-9/10", "789"},
        {"bytes=-3", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 7-9/10", "789"},
        {"bytes=8-100", "HTTP/1.1 206 Partial Content", "Content-Range: bytes 8-9/10", "89"},
        {"bytes=10-", "HTTP/1.1 416 Range Not Satisfiable", "Content-Range: bytes */10", ""},
    };
    for (const auto& [range, statusLine, contentRange, body] : cases) {
        const std::string label = range ? range : "no range";
        std::string request = "GET /data HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (range) request += std::string("Range: ") + range + "\r\n";
        // The added line break makes the blank line that ends the headers, with or without a Range
        // line before it.
        const std::string answer = Exchange(server.Port(), request + "\r\n");
        EXPECT_TRUE(answer.starts_with(statusLine)) << label << ": " << answer;
        if (contentRange) {
            // Matching through the line break pins the whole value: a total of 100 would not pass
            // for 10.
            EXPECT_NE(answer.find(std::string(contentRange) + "\r\n"), std::string::npos) << label;
        }
        // Comparing the end of the answer from the blank line on shows that nothing stands before
        // or after the expected body.
        EXPECT_TRUE(answer.ends_with(std::string("\r\n\r\n") + body)) << label << ": " << answer;
    }
    // The 416 answer counts as a request too.
    EXPECT_EQ(server.RequestCount("/data"), static_cast<int>(std::size(cases)));
}

class HttpClientTest : public testing::EngineTest {
protected:
    testing::LoopbackHttpServer server;
    // Taken while the fixture is built, on the thread that also runs the test body and steps the
    // engine.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, ResponsesCompleteOnTheMainLoopWithStatusBodyOrError) {
    server.SetBody("/ok", "hello");
    server.SetBody("/broken", "oops");
    server.SetStatus("/broken", 500);
    server.SetRedirect("/old", "/ok");
    const RefusingPort refusing;
    const struct {
        const char* what;
        std::string url;
        long status;
        std::string body;
        bool failed;
    } cases[] = {
        {"found", server.Url("/ok?v=1"), 200, "hello", false},
        {"missing", server.Url("/missing"), 404, "not found", false},
        {"server error", server.Url("/broken"), 500, "oops", false},
        {"redirected", server.Url("/old"), 200, "hello", false},
        {"refused", refusing.Url(), 0, "", true},
        {"not http", "file:///etc/hostname", 0, "", true},
    };

    std::vector<AsyncOperation<HttpResponse>> operations;
    // Sized in full up front, because each callback writes to its own element later.
    std::vector<std::thread::id> completedOn(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        operations.push_back(HttpClient::GetAsync(cases[i].url));
        // The index is captured by value: the callback runs after the loop has moved on.
        operations.back().OnCompleted([&, i](const auto&) { completedOn[i] = std::this_thread::get_id(); });
        // Even the URL that is not http must not complete inside GetAsync; its failure waits for a
        // step like the others.
        EXPECT_FALSE(operations.back().IsDone()) << cases[i].what;
    }
    ASSERT_TRUE(
        StepUntil([&] { return std::all_of(operations.begin(), operations.end(), [](const auto& each) { return each.IsDone(); }); }));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const HttpResponse& response = operations[i].Result();
        EXPECT_EQ(response.status, cases[i].status) << cases[i].what;
        EXPECT_EQ(response.body, cases[i].body) << cases[i].what;
        // The error tells of a request that got no proper answer. A 404 or 500 is an answer, so
        // its error stays empty and only the status shows it.
        EXPECT_EQ(response.error.empty(), !cases[i].failed) << cases[i].what << ": " << response.error;
        EXPECT_EQ(completedOn[i], mainThread) << cases[i].what;
    }
    // One request is "/ok?v=1", counted without its query, and the other is the redirect from
    // "/old".
    EXPECT_EQ(server.RequestCount("/ok"), 2);
}

TEST_F(HttpClientTest, ProgressReachesTheCallbackOnTheMainLoopInOrderBeforeCompletion) {
    const std::string body(64 * 1024, 'b');
    server.SetBody("/bundle", body);
    server.SetDelay("/bundle", 50ms);  // half the body, a pause, then the rest

    struct Report {
        float fraction;
        float operationProgress;
        bool done;
        std::thread::id thread;
    };
    std::vector<Report> reports;
    // Declared before the request starts, since the progress callback reads it by reference while
    // the transfer runs.
    AsyncOperation<HttpResponse> operation;
    operation = HttpClient::GetAsync(server.Url("/bundle"), [&](float fraction) {
        reports.push_back({fraction, operation.Progress(), operation.IsDone(), std::this_thread::get_id()});
    });
    ASSERT_TRUE(StepUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Result().body.size(), body.size());

    ASSERT_FALSE(reports.empty());
    // The pause after half the body gives the client time to report a fraction below 1.
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const Report& r) { return r.fraction < 1; }));
    EXPECT_EQ(reports.back().fraction, 1.0f);
    for (size_t i = 0; i < reports.size(); ++i) {
        // This holds for the last report as well: a fraction of 1 arrives while the operation is
        // still open.
        EXPECT_FALSE(reports[i].done) << i;
        EXPECT_EQ(reports[i].operationProgress, reports[i].fraction) << i;
        EXPECT_EQ(reports[i].thread, mainThread) << i;
        if (i > 0) {
            EXPECT_GE(reports[i].fraction, reports[i - 1].fraction) << i;
        }
    }
}

TEST_F(HttpClientTest, EngineShutdownCancelsRequestsInFlightAndDropsTheirResults) {
    server.SetBody("/stall", std::string(1024, 's'));
    server.SetDelay("/stall", 60s);

    // The second round starts its request in an engine that is itself the product of a restart.
    for (int round = 1; round <= 2; ++round) {
        bool progressed = false;
        AsyncOperation<HttpResponse> operation = HttpClient::GetAsync(server.Url("/stall"), [&](float) { progressed = true; });
        // Waiting for progress makes sure the transfer is under way when the engine goes down.
        ASSERT_TRUE(StepUntil([&] { return progressed; })) << round;

        const auto start = std::chrono::steady_clock::now();
        RestartEngine();
        // Far below the server's 60 second delay, so a shutdown that waited for the rest of the
        // body would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << round;
        // These frames give a late result the chance to reach the old operation, which must stay
        // unfinished.
        Step(3);
        EXPECT_FALSE(operation.IsDone()) << round;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(HttpClientTest, LowSpeedTimeoutEndsAStalledTransfer) {
    server.SetBody("/stall", "s");  // the headers, then nothing until the delay is over
    server.SetDelay("/stall", 60s);
    HttpClient::Options options;
    options.lowSpeedTimeoutSeconds = 1;
    AsyncOperation<HttpResponse> operation = HttpClient::GetAsync(server.Url("/stall"), {}, options);
    ASSERT_TRUE(StepUntil([&] { return operation.IsDone(); }));
    // The status came with the headers before the stall, so a 200 stands next to an error. Callers
    // can't take the status alone as success.
    EXPECT_EQ(operation.Result().status, 200);
    EXPECT_FALSE(operation.Result().error.empty());
    EXPECT_TRUE(operation.Result().body.empty());
}

// No Step is called, so each operation must be done when GetAsync returns. The first two cases
// expect their own message although the main loop is missing there as well, which means the
// arguments are checked before the loop.
TEST(HttpClientGuardTest, BadRequestsCompleteAtOnceWithAnError) {
    LogCapture log;
    HttpClient::Options negative;
    negative.connectTimeoutSeconds = -1;
    const struct {
        std::string url;
        HttpClient::Options options;
        const char* message;
    } cases[] = {
        {"", {}, "the URL is empty"},
        {"http://127.0.0.1/", negative, "must not be negative"},
        {"http://127.0.0.1/", {}, "no main loop"},  // no engine in this test
    };
    for (const auto& [url, options, message] : cases) {
        // Cleared for each case, so a message logged by an earlier one can't satisfy the check
        // below.
        log.Clear();
        AsyncOperation<HttpResponse> operation = HttpClient::GetAsync(url, {}, options);
        ASSERT_TRUE(operation.IsDone()) << message;
        EXPECT_EQ(operation.Result().status, 0) << message;
        EXPECT_NE(operation.Result().error.find(message), std::string::npos) << operation.Result().error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
    }
}

}  // namespace
}  // namespace platform
