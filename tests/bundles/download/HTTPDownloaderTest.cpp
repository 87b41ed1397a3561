/*
 * Tests HTTPDownloader without a queue, against a loopback server whose routes are scripted to
 * answer well, badly, slowly or not at all. A run works on a thread of its own, so the tests poll
 * its state instead of stepping frames; the routine at the end is the exception. In file mode the
 * body goes to a temporary file beside the target, and the target changes only when a run
 * succeeds, so a previous file planted there shows whether a failure touched it. Two parameterized
 * suites cover the replies to a fresh request and to a resumed one.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "DownloadTest.h"
#include "bundles/HTTPDownloader.h"

namespace bundles::testing {
namespace {

using State = AssetRequest::State;
using Error = HTTPDownloader::Error;
using platform::testing::LoopbackHttpServer;

// Large enough to stop inside: at 2048 bytes a piece the body takes 20 pieces, and a pause at 8192
// bytes comes after about a fifth of it.
constexpr size_t kBodySize = 40000;
const std::string kPrevious = "the previous good file";

// The widening to 64 bits matches the type of the downloader's expected CRC. A CRC-32 fits without
// turning negative, and that of an empty body is 0.
int64_t CrcOf(const std::string& bytes) {
    return static_cast<int64_t>(crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

class HTTPDownloaderTest : public DownloadTest {
protected:
    HTTPDownloaderTest() : body(Body(kBodySize)), target(PathOf("file.bin")) {
        server.SetBody("/file", body);
        WriteFile(target, kPrevious);
    }

    std::string TemporaryPath() const { return target + HTTPDownloader::TemporaryFileExtension; }

    // Downloaders made here write to the same target, so a test that makes two of them has to let
    // the first finish before it starts the second. The default CRC of 0 asks for no check.
    std::unique_ptr<HTTPDownloader> FileDownloader(const std::string& path = "/file", int64_t expectedCrc = 0) {
        return std::make_unique<HTTPDownloader>(server.Url(path), logger, target, 4096, expectedCrc);
    }

    static bool Finish(const HTTPDownloader& downloader) {
        // The state stays Ready while a run is under way. True means that the run has ended, not
        // that it succeeded, and Paused counts as ended too; after a pause this is of use only
        // once Resume has been called.
        return WaitUntil([&] { return downloader.DownloadState() != State::Ready; });
    }

    // Starts a trickled download and pauses it once part of the body is in; returns the bytes kept.
    int32_t PauseMidway(HTTPDownloader& downloader, const std::string& path = "/file") {
        server.SetTrickle(path, 2048, std::chrono::milliseconds(20));
        downloader.Download();
        EXPECT_TRUE(WaitUntil([&] { return downloader.BytesRead() >= 8192; }));
        // The state is checked right after this call with no wait, so the run has to have stopped
        // by the time Pause returns. BytesRead is then a settled number that a test can compare
        // with the temporary file and the range header.
        downloader.Pause();
        // Only the first request is slow; the one sent by Resume is answered at full speed.
        server.SetTrickle(path, 0, std::chrono::milliseconds(0));
        EXPECT_EQ(downloader.DownloadState(), State::Paused);
        return downloader.BytesRead();
    }

    // Builds the complete warning for the route "/file" and this fixture's target, so it does not
    // fit a downloader with another path.
    std::string Warning(const std::string& error) const {
        return "[HTTPDownloader] HTTP GET ERROR: " + error + "\nUrl: " + server.Url("/file") + "\nPath: " + target;
    }

    const std::string body;
    const std::string target;
};

// One run against a server scripted to answer in a certain way.
struct RunCase {
    // Becomes part of the test's name, so it must be unique within the suite and consist of
    // letters and digits.
    const char* name;
    // Scripts the route "/file" (which serves body) and returns what a successful run stores.
    std::function<std::string(LoopbackHttpServer&, const std::string& body)> script;
    State state;
    int status;
    const char* warning;  // the error part of the warning, for a failing run
};

// Makes a failing case print its name; without it the test library would dump the bytes of the
// struct.
void PrintTo(const RunCase& run, std::ostream* out) { *out << run.name; }

class HTTPDownloaderRuns : public HTTPDownloaderTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(HTTPDownloaderRuns, EndAsTheReplyDeserves) {
    const RunCase& run = GetParam();
    // The route must be scripted before Download, since the request goes out as soon as the run
    // starts.
    const std::string served = run.script(server, body);
    auto downloader = FileDownloader();
    // Bounds the case whose body stalls: it fails after about a second, well within the time
    // Finish waits.
    downloader->SetTimeout(std::chrono::milliseconds(1000));
    downloader->Download();
    ASSERT_TRUE(Finish(*downloader));

    EXPECT_EQ(downloader->DownloadState(), run.state);
    EXPECT_EQ(downloader->DownloadHttpStatusCode(), run.status);
    // Holds for both outcomes: no run leaves its temporary file behind.
    EXPECT_FALSE(Exists(TemporaryPath()));
    EXPECT_TRUE(downloader->Bytes().empty()) << "file mode keeps no body in memory";
    if (run.state == State::Successful) {
        EXPECT_EQ(ReadFile(target), served);
        EXPECT_EQ(downloader->Crc(), CrcOf(served));
        EXPECT_EQ(downloader->DownloadError(), Error::None);
        // Must be 1 for the empty body too, where 0 of 0 bytes gives no usable fraction.
        EXPECT_EQ(downloader->Progress(), 1.0f);
        EXPECT_EQ(logs->Count(logger::Level::Warning), 0u);
    } else {
        EXPECT_EQ(downloader->DownloadError(), Error::Other);
        EXPECT_EQ(ReadFile(target), kPrevious) << "a failed run leaves the target untouched";
        // The warning is checked in two pieces, because run.warning may stop before the end of the
        // error text. For ShortBody it stops after "file: ", where the target's path follows.
        EXPECT_TRUE(logs->Logged(logger::Level::Warning, std::string("[HTTPDownloader] HTTP GET ERROR: ") + run.warning));
        EXPECT_TRUE(logs->Logged(logger::Level::Warning, "\nUrl: " + server.Url("/file") + "\nPath: " + target));
    }
    if (run.status != 0) {
        EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, "[HTTPDownloader] Status Code: " + std::to_string(run.status)));
    }
}

using Server = LoopbackHttpServer;
using Served = const std::string&;

// Each case gives a name, a script for the server, and the state, status and warning to expect.
// The status alone does not decide: three cases fail with a 200 because their body does not arrive
// in full.
INSTANTIATE_TEST_SUITE_P(
    HTTPDownloader, HTTPDownloaderRuns,
    ::testing::Values(RunCase{"Full200", [](Server&, Served body) { return body; }, State::Successful, 200, ""},
                      RunCase{"Redirected",
                              [](Server& s, Served) {
                                  // The status expected is that of the last reply, 200, and not
                                  // that of the redirect.
                                  s.SetRedirect("/file", "/moved");
                                  s.SetBody("/moved", "moved");
                                  return std::string("moved");
                              },
                              State::Successful, 200, ""},
                      RunCase{"ZeroLength",
                              [](Server& s, Served) {
                                  // An empty body is a success, and the previous file is replaced
                                  // by an empty one.
                                  s.SetBody("/file", "");
                                  return std::string();
                              },
                              State::Successful, 200, ""},
                      RunCase{"ChunkedWithoutLength",
                              [](Server& s, Served body) {
                                  // A chunked reply announces no length, so the total is unknown
                                  // until the last chunk has come.
                                  s.SetChunked("/file", true);
                                  return body;
                              },
                              State::Successful, 200, ""},
                      RunCase{"NotFound404",
                              [](Server& s, Served body) {
                                  s.SetStatus("/file", 404);
                                  return body;
                              },
                              State::Failed, 404,
                              "bundles::(anonymous namespace)::HttpReplyError: The remote server returned an error: (404)"},
                      RunCase{"NoContent204",
                              [](Server& s, Served body) {
                                  // 204 lies in the success range, yet the run fails with a
                                  // message of its own; otherwise the good file would give way to
                                  // nothing.
                                  s.SetStatus("/file", 204);
                                  return body;
                              },
                              State::Failed, 204,
                              "bundles::(anonymous namespace)::HttpReplyError: The remote server returned an unexpected status: (204)"},
                      RunCase{"ShortBody",
                              [](Server& s, Served body) {
                                  // The reply promises 40000 bytes and ends after 10000, which has
                                  // to count as a failure in spite of the status 200.
                                  s.SetShortBody("/file", 10000);
                                  return body;
                              },
                              State::Failed, 200, "bundles::DownloadInterruptedException: Could Not finish downloading file: "},
                      RunCase{"ShortChunkedBody",
                              [](Server& s, Served body) {
                                  // With no length to compare against, the early end can be told
                                  // only from the chunked framing.
                                  s.SetChunked("/file", true);
                                  s.SetShortBody("/file", 10000);
                                  return body;
                              },
                              State::Failed, 200, "bundles::DownloadInterruptedException: Could Not finish downloading file: "},
                      RunCase{"StalledBody",
                              [](Server& s, Served body) {
                                  // The first 10000 bytes arrive and then nothing more, so it is
                                  // the read timeout that ends the run. The message therefore
                                  // differs from that of a body cut short.
                                  s.SetStall("/file", 10000);
                                  return body;
                              },
                              State::Failed, 200, "platform::HttpStreamError: timed out waiting for the body"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(HTTPDownloaderTest, ASuccessfulRunReplacesTheTargetWithTheBodyAndItsCrc) {
    // The second pass finds the 40000 bytes of the first in the target, so it also shows that an
    // empty body really replaces the file.
    for (const std::string& served : {body, std::string()}) {
        server.SetBody("/file", served);
        auto downloader = FileDownloader();
        downloader->Download();
        ASSERT_TRUE(Finish(*downloader));
        ASSERT_EQ(downloader->DownloadState(), State::Successful);
        EXPECT_EQ(ReadFile(target), served);
        EXPECT_EQ(downloader->Crc(), CrcOf(served));
        EXPECT_EQ(downloader->BytesRead(), static_cast<int32_t>(served.size()));
        EXPECT_EQ(downloader->TotalBytes(), static_cast<int32_t>(served.size()));
    }
}

TEST_F(HTTPDownloaderTest, APausedAndResumedDownloadEqualsAnUnpausedOneAndAsksOnlyForTheMissingBytes) {
    server.SetBody("/straight", body);
    server.SetBody("/paused", body);
    // Each of the two downloads has its own route and target, so that files, sums and request
    // counts can be compared afterwards.
    HTTPDownloader straight(server.Url("/straight"), logger, PathOf("straight.bin"), 4096);
    straight.Resume();  // not paused: nothing happens
    EXPECT_EQ(server.RequestCount("/straight"), 0);
    straight.Download();
    ASSERT_TRUE(Finish(straight));

    HTTPDownloader paused(server.Url("/paused"), logger, target, 4096);
    const int32_t kept = PauseMidway(paused, "/paused");
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, static_cast<int32_t>(kBodySize));
    EXPECT_EQ(ReadFile(TemporaryPath())->size(), static_cast<size_t>(kept)) << "the temporary file holds exactly the bytes counted";
    EXPECT_EQ(ReadFile(target), kPrevious);
    paused.Pause();  // a second pause changes nothing
    paused.Resume();
    ASSERT_TRUE(Finish(paused));

    ASSERT_EQ(straight.DownloadState(), State::Successful);
    ASSERT_EQ(paused.DownloadState(), State::Successful);
    EXPECT_EQ(ReadFile(target), ReadFile(PathOf("straight.bin")));
    EXPECT_EQ(ReadFile(target), body);
    // The sum has to cover the bytes kept from before the pause together with those that came
    // after it; a sum over the second part alone would differ.
    EXPECT_EQ(paused.Crc(), straight.Crc());
    EXPECT_EQ(paused.Crc(), CrcOf(body));
    EXPECT_EQ(paused.DownloadHttpStatusCode(), 206);
    // The first request carries no range. If 8192 bytes were kept, the second asks for
    // "bytes=8192-", which means everything from offset 8192 on.
    EXPECT_EQ(server.RangeHeaders("/paused"), (std::vector<std::string>{"", "bytes=" + std::to_string(kept) + "-"}));
}

// What the server does to the range request of a resumed download.
struct ResumeCase {
    const char* name;
    // Runs between the pause and the resume. It may change what the route serves, and it then sets
    // served to the body that a successful run has to end up with.
    std::function<void(LoopbackHttpServer&, std::string& served, int32_t kept)> script;
    State state;
    // The status of the last reply: 200 where a restart followed, although the range request
    // before it got another answer.
    int status;
    bool restarted;  // a third request, without a range, fetched the whole body again
};

void PrintTo(const ResumeCase& run, std::ostream* out) { *out << run.name; }

class HTTPDownloaderResumes : public HTTPDownloaderTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(HTTPDownloaderResumes, ContinueOnlyWhereTheReplyContinuesTheFile) {
    const ResumeCase& run = GetParam();
    auto downloader = FileDownloader();
    const int32_t kept = PauseMidway(*downloader);
    std::string served = body;
    // Must come after PauseMidway: the first part has to arrive from the unchanged route, and the
    // script needs the number of bytes kept.
    run.script(server, served, kept);
    downloader->Resume();
    ASSERT_TRUE(Finish(*downloader));

    EXPECT_EQ(downloader->DownloadState(), run.state);
    EXPECT_EQ(downloader->DownloadHttpStatusCode(), run.status);
    EXPECT_FALSE(Exists(TemporaryPath()));
    // The expected requests in order: the first without a range, the resumed one with the offset
    // kept, and a third without a range if the download had to start over.
    std::vector<std::string> ranges{"", "bytes=" + std::to_string(kept) + "-"};
    if (run.restarted) ranges.push_back("");
    EXPECT_EQ(server.RangeHeaders("/file"), ranges);
    if (run.state == State::Successful) {
        EXPECT_EQ(ReadFile(target), served);
        EXPECT_EQ(downloader->Crc(), CrcOf(served));
        EXPECT_EQ(downloader->BytesRead(), static_cast<int32_t>(served.size()));
    } else {
        EXPECT_EQ(downloader->DownloadError(), Error::Other);
        EXPECT_EQ(ReadFile(target), kPrevious);
    }
}

// A 200 to a range request already carries the whole body, so the file is begun again from that
// same reply and no third request follows. A partial reply that starts at another offset or
// belongs to a file of another length cannot be appended, so the whole body is asked for anew.
INSTANTIATE_TEST_SUITE_P(
    HTTPDownloader, HTTPDownloaderResumes,
    ::testing::Values(ResumeCase{"Honoured206", [](LoopbackHttpServer&, std::string&, int32_t) {}, State::Successful, 206, false},
                      ResumeCase{"IgnoredWith200", [](LoopbackHttpServer& s, std::string&, int32_t) { s.SetIgnoreRange("/file", true); },
                                 State::Successful, 200, false},
                      ResumeCase{"Unsatisfiable416",
                                 [](LoopbackHttpServer& s, std::string& served, int32_t kept) {
                                     // Shrinks the file to half of what was kept. With 8192 bytes
                                     // kept it is 4096 long, the range starts beyond its end, and
                                     // the server answers 416; the run then fails and does not
                                     // start over.
                                     served = served.substr(0, static_cast<size_t>(kept / 2));
                                     s.SetBody("/file", served);
                                 },
                                 State::Failed, 416, false},
                      ResumeCase{"RangeFromElsewhereRestarts",
                                 [](LoopbackHttpServer& s, std::string&, int32_t) { s.SetRangeStart("/file", 0); }, State::Successful, 200,
                                 true},
                      ResumeCase{"ChangedLengthRestarts",
                                 [](LoopbackHttpServer& s, std::string& served, int32_t) {
                                     served = Body(kBodySize + 5000);
                                     // Body depends only on the position, so the first 40000 bytes
                                     // of the longer body equal the old ones and a wrong append
                                     // would go unnoticed. Reversing makes the kept part differ.
                                     std::reverse(served.begin(), served.end());
                                     s.SetBody("/file", served);
                                 },
                                 State::Successful, 200, true}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(HTTPDownloaderTest, PauseOfAStalledReadReturnsWithinOneReadTimeOut) {
    constexpr auto kReadTimeout = std::chrono::milliseconds(3000);
    // The server sends 5000 bytes and falls silent, which leaves the worker waiting in a read when
    // Pause is called.
    server.SetStall("/file", 5000);
    auto downloader = FileDownloader();
    downloader->SetTimeout(kReadTimeout);
    downloader->Download();
    ASSERT_TRUE(WaitUntil([&] { return downloader->BytesRead() == 5000; }));

    const auto start = std::chrono::steady_clock::now();
    downloader->Pause();
    // The blocked read began before the clock was started here, so even if Pause has to wait for
    // it to time out, less than a full timeout is left.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kReadTimeout);
    EXPECT_EQ(downloader->DownloadState(), State::Paused);
    // The bytes received before the stall are kept, and the resumed request starts at exactly
    // 5000.
    EXPECT_EQ(ReadFile(TemporaryPath())->size(), 5000u);

    server.SetShortBody("/file", SIZE_MAX);  // answers in full again
    downloader->Resume();
    ASSERT_TRUE(Finish(*downloader));
    EXPECT_EQ(downloader->DownloadState(), State::Successful);
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_EQ(server.RangeHeaders("/file"), (std::vector<std::string>{"", "bytes=5000-"}));
}

TEST_F(HTTPDownloaderTest, CancelFromAnotherThreadFailsTheRunAndDeletesTheTemporaryFile) {
    server.SetTrickle("/file", 2048, std::chrono::milliseconds(10));
    auto downloader = FileDownloader();
    downloader->Download();
    ASSERT_TRUE(WaitUntil([&] { return downloader->BytesRead() >= 4096; }));
    // The join makes sure that Cancel has returned, so the state can be checked without a wait.
    std::thread([&] { downloader->Cancel(); }).join();
    EXPECT_EQ(downloader->DownloadState(), State::Failed);
    // The state changes within Cancel, but the warning is logged by the worker when it notices, so
    // it has to be waited for.
    ASSERT_TRUE(WaitUntil([&] { return logs->Count(logger::Level::Warning) > 0; }));
    downloader.reset();  // joins the worker

    EXPECT_TRUE(logs->Logged(logger::Level::Warning,
                             Warning("bundles::DownloadInterruptedException: Could Not finish downloading file: " + target)));
    // Looked at only after the join, when no worker can still be using the file.
    EXPECT_FALSE(Exists(TemporaryPath()));
    EXPECT_EQ(ReadFile(target), kPrevious);
}

TEST_F(HTTPDownloaderTest, CancelOfAPausedDownloadDeletesItsTemporaryFileAndItCannotResume) {
    auto downloader = FileDownloader();
    PauseMidway(*downloader);
    ASSERT_TRUE(Exists(TemporaryPath()));

    downloader->Cancel();
    // The paused download has no transfer under way, and nothing is waited for here, so Cancel
    // itself has to delete the file.
    EXPECT_FALSE(Exists(TemporaryPath()));
    EXPECT_EQ(downloader->DownloadState(), State::Failed);
    EXPECT_EQ(downloader->DownloadError(), Error::Other);
    // Resume acts only on a paused download. After the cancel it leaves the state as it is, and
    // the server's count stays at the one request made before the pause.
    downloader->Resume();
    EXPECT_EQ(downloader->DownloadState(), State::Failed);
    EXPECT_EQ(server.RequestCount("/file"), 1);
}

TEST_F(HTTPDownloaderTest, AWrongChecksumFailsBeforeTheTargetIsReplaced) {
    // Flipping the lowest bit gives a sum that differs from the right one for certain; 6, for
    // example, would become 7.
    auto corrupt = FileDownloader("/file", CrcOf(body) ^ 1);
    corrupt->Download();
    ASSERT_TRUE(Finish(*corrupt));
    EXPECT_EQ(corrupt->DownloadState(), State::Failed);
    EXPECT_EQ(corrupt->DownloadError(), Error::ChecksumMismatch);
    // The sum actually computed stays readable after a mismatch, so a caller can report it next to
    // the expected one.
    EXPECT_EQ(corrupt->Crc(), CrcOf(body));
    EXPECT_EQ(ReadFile(target), kPrevious) << "the previous good file survives a corrupt download";
    EXPECT_FALSE(Exists(TemporaryPath()));

    // The same body with the right sum passes and replaces the target, so it was the sum alone
    // that stopped the run above.
    auto sound = FileDownloader("/file", CrcOf(body));
    sound->Download();
    ASSERT_TRUE(Finish(*sound));
    EXPECT_EQ(sound->DownloadState(), State::Successful);
    EXPECT_EQ(ReadFile(target), body);
}

TEST_F(HTTPDownloaderTest, MemoryModeHoldsTheBodyAndAResumedRunStartsAgainFromTheBeginning) {
    // Without a target path the body is collected in memory.
    HTTPDownloader downloader(server.Url("/file"), logger);
    PauseMidway(downloader);
    downloader.Resume();
    ASSERT_TRUE(Finish(downloader));

    ASSERT_EQ(downloader.DownloadState(), State::Successful);
    EXPECT_EQ(downloader.Bytes(), body);
    EXPECT_EQ(downloader.Crc(), CrcOf(body));
    // Neither request carries a range: the resumed run drops what it had and fetches the body from
    // its first byte. Bytes must then equal the body, with no earlier part left in front of it.
    EXPECT_EQ(server.RangeHeaders("/file"), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(Exists(PathOf(HTTPDownloader::TemporaryFileExtension)));
}

TEST_F(HTTPDownloaderTest, WithoutNetworkTheRunFailsAtOnceWithoutARequest) {
    // Set before Download, which checks it within the call: the run has failed when Download
    // returns, with no request sent and nothing logged.
    engine().Device().internetReachability = platform::NetworkReachability::NotReachable;
    auto downloader = FileDownloader();
    downloader->Download();
    EXPECT_EQ(downloader->DownloadState(), State::Failed);
    EXPECT_EQ(downloader->DownloadError(), Error::NoInternet);
    EXPECT_EQ(server.RequestCount("/file"), 0);
    EXPECT_TRUE(logs->Entries().empty());
}

TEST_F(HTTPDownloaderTest, BadSettingsAreRefusedWithAnErrorLine) {
    // One byte above the largest size allowed, 262144 + 1 = 262145. The refusal is logged during
    // construction, and the object can still be used for a download below.
    HTTPDownloader oversized(server.Url("/file"), logger, target, HTTPDownloader::BufferMaxSize + 1);
    EXPECT_TRUE(logs->Logged(logger::Level::Error, "[HTTPDownloader] Buffer size 262145 is outside 1..262144"));
    // Zero is no valid timeout; the call is refused and the default stays in force.
    oversized.SetTimeout(std::chrono::milliseconds(0));
    EXPECT_EQ(oversized.Timeout(), HTTPDownloader::DefaultTimeout);

    HTTPDownloader pathless(server.Url("/file"), logger, "", 4096);
    // Fails within the call, before the server is asked for anything.
    pathless.Download();
    EXPECT_EQ(pathless.DownloadState(), State::Failed);
    EXPECT_EQ(server.RequestCount("/file"), 0);

    // A reply that stalls before its first byte keeps the first run open, so the second Download
    // is sure to meet it. That second call is refused with an error line, and the server sees one
    // request.
    server.SetStall("/file", 0);
    oversized.Download();
    oversized.Download();
    EXPECT_TRUE(logs->Logged(logger::Level::Error, "[HTTPDownloader] A download of " + server.Url("/file") + " is already running"));
    EXPECT_TRUE(WaitUntil([&] { return server.RequestCount("/file") == 1; }));
}

// Routines are started on a component, so an empty one serves as the host.
struct Runner : platform::Component {};

TEST_F(HTTPDownloaderTest, TheDownloadRoutineReportsScaledProgressEachFrameAndEndsWithTheRun) {
    struct Report {
        float progress;
        int32_t bytesRead;
        int32_t totalBytes;
    };
    // Declared before the downloader and written to by the callback, which the routine calls while
    // frames are stepped.
    std::vector<Report> reports;
    auto downloader = FileDownloader();
    // The body goes out in 5 pieces with pauses between them, so the routine runs for several
    // frames and reports more than once.
    server.SetTrickle("/file", 8192, std::chrono::milliseconds(5));
    Runner& runner = platform::GameObject::Create("runner").AddComponent<Runner>();
    const platform::Coroutine routine = runner.StartCoroutine(downloader->Download(
        [&](float progress, int32_t bytesRead, int32_t totalBytes) {
            reports.push_back({progress, bytesRead, totalBytes});
        },
        2.0f));
    ASSERT_TRUE(StepUntil([&] { return downloader->DownloadState() != State::Ready; }));
    // The worker may finish after the routine has had its turn in a frame. One more frame lets the
    // routine see the end, make its last report and return.
    Step();

    EXPECT_FALSE(engine().Routines().IsRunning(routine));
    ASSERT_GE(reports.size(), 2u);
    // Progress is multiplied by the scale passed in: a finished run has progress 1, reported here
    // as 1 x 2 = 2. The byte counts are not scaled.
    EXPECT_EQ(reports.back().progress, 2.0f);
    EXPECT_EQ(reports.back().bytesRead, static_cast<int32_t>(kBodySize));
    EXPECT_EQ(reports.back().totalBytes, static_cast<int32_t>(kBodySize));
    // Equal neighbours count as sorted, so frames in which no new bytes arrived are allowed; a
    // step backwards is not.
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.progress < b.progress; }));
}

}  // namespace
}  // namespace bundles::testing
