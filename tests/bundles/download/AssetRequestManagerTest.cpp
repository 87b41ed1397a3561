/*
 * Checks the manager's text file helpers, its text download and its timer against real files in
 * the test folder and a loopback server. The fixture adds one manager and keeps a reference to it;
 * DownloadText runs a download as a routine on that manager and records which of the two actions
 * was called. Results are read from those records, from the files and from the log lines, which
 * begin with the manager's tag.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RequestManagerTest.h"

namespace bundles::testing {
namespace {

// The trailing space belongs to the tag, so messages are appended to it directly.
const std::string kTag = "[bundles::AssetRequestManager] ";

class AssetRequestManagerTest : public RequestManagerTest {
protected:
    AssetRequestManagerTest() : manager(AddManager()) {}

    // Runs the text download to its end; what reached each action.
    void DownloadText(const std::string& path) {
        const platform::Coroutine routine = manager.StartCoroutine(manager.DownloadTextFile(
            server.Url(path), [this](const std::string& text) { downloaded = text; }, [this] { ++failures; }));
        // Waits for the routine and not for an action, because a body that is not valid UTF-8 ends
        // the routine without calling either.
        EXPECT_TRUE(StepUntil([&] { return !engine().Routines().IsRunning(routine); }));
    }

    AssetRequestManager& manager;
    // Empty until the success action is called, which keeps "never called" apart from an empty
    // text.
    std::optional<std::string> downloaded;
    int failures = 0;
};

TEST_F(AssetRequestManagerTest, IsTheInstanceWithItsQueuesSetUp) {
    EXPECT_EQ(AssetRequestManager::Instance(), &manager);
    EXPECT_EQ(manager.Tag(), kTag);
    EXPECT_EQ(&manager.ReadQueue(), &manager._readQueue);
}

TEST_F(AssetRequestManagerTest, AWrittenTextFileReadsBackAndStartsWithAByteOrderMark) {
    const std::string path = PathOf("notes.txt");
    const std::string text = "first line\nsecond: ü ß\n";
    ASSERT_TRUE(manager.WriteTextFile(path, text));
    // The file gets the three bytes EF BB BF in front of the text. Reading takes them off again,
    // so the text comes back equal to what was written.
    EXPECT_EQ(ReadFile(path), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(manager.ReadTextFile(path), text);
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, kTag + "Writting local file: " + path));
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, kTag + "Reading local file: " + path));
}

TEST_F(AssetRequestManagerTest, FilesThatCannotBeReadOrWrittenGiveAWarning) {
    // A missing file reads as an empty text, just as an empty file would, so the warning is what
    // tells the two apart.
    EXPECT_EQ(manager.ReadTextFile(PathOf("missing.txt")), "");
    EXPECT_TRUE(logs->Logged(logger::Level::Warning, kTag + "Could not read the text file: " + PathOf("missing.txt") + "\n"));

    // The folder "no/such" does not exist, and writing does not create it.
    EXPECT_FALSE(manager.WriteTextFile(PathOf("no/such/folder.txt"), "text"));
    EXPECT_TRUE(logs->Logged(logger::Level::Warning, kTag + "Could not write the text file: " + PathOf("no/such/folder.txt") + "\n"));
}

TEST_F(AssetRequestManagerTest, DownloadTextFileHandsOverTheTextWithoutItsByteOrderMark) {
    server.SetBody("/text", "\xEF\xBB\xBFhello ü");
    DownloadText("/text");
    EXPECT_EQ(downloaded, "hello ü");
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Info, kTag + "Starting download :" + server.Url("/text")));
}

TEST_F(AssetRequestManagerTest, AFailedTextDownloadCallsOnFailure) {
    server.SetStatus("/text", 404);
    DownloadText("/text");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(downloaded.has_value());
    EXPECT_TRUE(logs->LoggedExactly(logger::Level::Warning, kTag + "Download error. Could not download: " + server.Url("/text")));
}

TEST_F(AssetRequestManagerTest, ADownloadThatIsNoUtf8TextCallsNeitherAction) {
    // C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte. The transfer itself
    // succeeds, so the failure action stays uncalled and a warning is the trace left.
    server.SetBody("/text", "\xC3\x28 broken");
    DownloadText("/text");
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(downloaded.has_value());
    EXPECT_TRUE(logs->Logged(logger::Level::Warning, kTag + "Could not convert downloaded file to text: " + server.Url("/text") + "\n"));
}

TEST_F(AssetRequestManagerTest, WaitForCallsBackAfterTheGameTime) {
    int calls = 0;
    manager.WaitFor(0.5f, [&] { ++calls; });
    // After 29 frames the half second is not yet over, after 32 it is; the exact frame in between
    // is left open.
    Step(29);
    EXPECT_EQ(calls, 0);
    Step(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bundles::testing
