/*
 * Reads HTTP responses piece by piece from a loopback server, and checks a CRC-32 that is likewise
 * fed in pieces. Open blocks until the status and headers are in; Read then hands out what has
 * arrived until it gives 0 at the end of the body. Trouble on the way comes as an exception whose
 * failure kind tells time-out, short body and abort apart, while misuse raises standard argument
 * and logic errors. The server is told per path how to misbehave before the stream is opened.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Crc32Accumulator.h"
#include "platform/net/HttpStream.h"
#include "support/LoopbackHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Body(size_t size) {
    std::string body(size, '\0');
    // Without i / 256 the bytes would repeat every 256. With it byte 0 is 0 and byte 256 is 1, so
    // neighbouring blocks differ and a lost or swapped block shows up in the comparison.
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return body;
}

// Accepts connections (through the kernel's backlog) and never answers.
class SilentListener {
public:
    SilentListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port in the address is still 0 here, which lets the kernel choose a free one;
        // getsockname then writes the choice back into the address. The calls stop at the first
        // that fails.
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "the silent listener could not listen";
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        if (socket_ >= 0) ::close(socket_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

class HttpStreamTest : public ::testing::Test {
protected:
    HttpStreamTest() : body(Body(50000)) { server.SetBody("/file", body); }

    // Reads the rest of the body in pieces of at most size bytes.
    static std::string ReadAll(HttpStream& stream, size_t size) {
        std::string all;
        std::vector<char> buffer(size);
        // The cap keeps a stream that never reports its end from hanging the test. It leaves room
        // even for reads of a single byte over the 50000.
        for (int reads = 0; reads < 100000; ++reads) {
            const size_t count = stream.Read(buffer.data(), buffer.size());
            EXPECT_LE(count, size);
            if (count == 0) break;
            all.append(buffer.data(), count);
        }
        return all;
    }

    // Gives the failure kind of the HttpStreamError the action throws; exceptions of other types
    // pass through and fail the test.
    static HttpStreamFailure FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const HttpStreamError& error) {
            return error.Failure();
        }
        ADD_FAILURE() << "no HttpStreamError";
        // Only fills the return value once the failure is recorded; no test here expects
        // Transport.
        return HttpStreamFailure::Transport;
    }

    const std::string body;
    testing::LoopbackHttpServer server;
    HttpStreamOptions options;
};

TEST_F(HttpStreamTest, TheStatusAndLengthAreKnownBeforeAnyBodyByteArrives) {
    // The server stalls before the first body byte, so an Open that waited for the body could not
    // return.
    server.SetStall("/file", 0);
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    EXPECT_EQ(stream.Status(), 200);
    EXPECT_EQ(stream.ContentLength(), 50000);
    EXPECT_FALSE(stream.Range().has_value());
}

TEST_F(HttpStreamTest, ReadsHandOutTheBodyInPiecesOfAtMostTheBufferSize) {
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    EXPECT_EQ(ReadAll(stream, 1000), body);
    // At the end of the body a null buffer of size 0 is accepted and gives 0.
    EXPECT_EQ(stream.Read(nullptr, 0), 0u);
}

TEST_F(HttpStreamTest, ARangeStartAsksForTheRestOfTheBody) {
    options.rangeStart = 12345;
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    EXPECT_EQ(server.RangeHeaders("/file"), (std::vector<std::string>{"bytes=12345-"}));
    EXPECT_EQ(stream.Status(), 206);
    ASSERT_TRUE(stream.Range().has_value());
    EXPECT_EQ(stream.Range()->first, 12345);
    // The full length is that of the whole file, not of the 50000 - 12345 = 37655 bytes still to
    // come.
    EXPECT_EQ(stream.Range()->fullLength, 50000);
    EXPECT_EQ(ReadAll(stream, 4096), body.substr(12345));
}

TEST_F(HttpStreamTest, AChunkedBodyHasNoLengthAndReadsWhole) {
    server.SetChunked("/file", true);
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    EXPECT_EQ(stream.ContentLength(), -1);
    EXPECT_EQ(ReadAll(stream, 4096), body);
}

TEST_F(HttpStreamTest, ABodyEndingBeforeItsLengthIsAShortBody) {
    server.SetShortBody("/file", 20000);
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    // The connection ends after 20000 of 50000 bytes. Were that reported as a plain 0, ReadAll
    // would take the truncated body for a complete one.
    EXPECT_EQ(FailureOf([&] { ReadAll(stream, 4096); }), HttpStreamFailure::ShortBody);
}

TEST_F(HttpStreamTest, AStalledBodyTimesOutAfterTheReadTimeOut) {
    server.SetStall("/file", 1000);
    options.readTimeout = 300ms;
    HttpStream stream;
    stream.Open(server.Url("/file"), options);
    std::vector<char> buffer(4096);
    // Read returns the 1000 bytes at hand and does not wait to fill the 4096. Only the next call
    // has to wait, so the clock starts after this one.
    EXPECT_EQ(stream.Read(buffer.data(), buffer.size()), 1000u);
    const auto start = Clock::now();
    EXPECT_EQ(FailureOf([&] { stream.Read(buffer.data(), buffer.size()); }), HttpStreamFailure::TimedOut);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 3s);
}

TEST_F(HttpStreamTest, AServerThatNeverAnswersTimesOutAfterTheResponseTimeOut) {
    const SilentListener silent;
    options.responseTimeout = 300ms;
    HttpStream stream;
    const auto start = Clock::now();
    // The kernel completes the connection from the backlog, so it is the wait for the response
    // that runs out, not the connecting.
    EXPECT_EQ(FailureOf([&] { stream.Open(silent.Url(), options); }), HttpStreamFailure::TimedOut);
    EXPECT_LT(Clock::now() - start, 3s);
}

TEST_F(HttpStreamTest, AbortFromAnotherThreadEndsAWaitingReadAtOnceAndEveryLaterCall) {
    server.SetStall("/file", 0);
    HttpStream stream;
    stream.Open(server.Url("/file"), options);  // 15 s read time-out
    std::thread aborter([&] {
        // The pause lets the main thread get into Read first. The outcome does not hang on it,
        // since an abort that comes earlier fails later calls too.
        std::this_thread::sleep_for(50ms);
        stream.Abort();
    });
    std::vector<char> buffer(4096);
    const auto start = Clock::now();
    EXPECT_EQ(FailureOf([&] { stream.Read(buffer.data(), buffer.size()); }), HttpStreamFailure::Aborted);
    // Far below the 15 s time-out, so the abort must have ended the wait.
    EXPECT_LT(Clock::now() - start, 5s);
    aborter.join();
    // An abort is final for the stream: even a new Open is refused.
    EXPECT_EQ(FailureOf([&] { stream.Open(server.Url("/file"), options); }), HttpStreamFailure::Aborted);
}

TEST_F(HttpStreamTest, BadArgumentsAreRefused) {
    HttpStream stream;
    std::vector<char> buffer(16);
    EXPECT_THROW(stream.Read(buffer.data(), buffer.size()), std::logic_error);
    EXPECT_THROW(stream.Open("", options), std::invalid_argument);
    options.readTimeout = 0ms;
    EXPECT_THROW(stream.Open(server.Url("/file"), options), std::invalid_argument);
    // The bad calls were turned down before anything was sent to the server.
    EXPECT_EQ(server.RequestCount("/file"), 0);
}

TEST(Crc32AccumulatorTest, PiecesGiveTheStandardCrc32OfTheWhole) {
    Crc32Accumulator whole;
    whole.Update("123456789", 9);
    // The well-known check value of CRC-32 for the digits 1 to 9.
    EXPECT_EQ(whole.Value(), 0xCBF43926u);

    Crc32Accumulator pieces;
    pieces.Update("1234", 4);
    // An empty piece leaves the running value as it is.
    pieces.Update("", 0);
    pieces.Update("56789", 5);
    EXPECT_EQ(pieces.Value(), whole.Value());
    pieces.Reset();
    EXPECT_EQ(pieces.Value(), 0u);
}

}  // namespace
}  // namespace platform
