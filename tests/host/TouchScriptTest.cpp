/*
 * Covers a touch script from text to run: ParseTouchScript turns a JSON list into touches tied to
 * frames, LoadTouchScript does the same from a path, and TouchScriptFitsRun compares the last
 * touch with the length of the run. All three report a refusal through the error string given to
 * them. The file test writes to a temporary folder and needs a POSIX system with /proc.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "player/TouchScript.h"

namespace {

using player::ParseTouchScript;
using player::ScriptedTouch;

TEST(TouchScriptTest, ATimedListBecomesTouchesInOrder) {
    std::string error;
    // Two fingers may act in the same frame and keep their order in the list. Coordinates may be
    // fractions, as 200.5 shows, while a fractional frame is refused in the next test.
    const auto touches = ParseTouchScript(R"([
        {"frame": 10, "finger": 0, "phase": "began", "x": 100, "y": 200.5},
        {"frame": 10, "finger": 1, "phase": "stationary", "x": 1, "y": 2},
        {"frame": 12, "finger": 0, "phase": "moved", "x": 110, "y": 200},
        {"frame": 14, "finger": 0, "phase": "ended", "x": 110, "y": 200},
        {"frame": 14, "finger": 1, "phase": "canceled", "x": 1, "y": 2}])",
                                          error);
    ASSERT_TRUE(touches) << error;
    const std::vector<ScriptedTouch> expected{
        {10, {0, MINIGAMES_TOUCH_BEGAN, 100.0f, 200.5f}}, {10, {1, MINIGAMES_TOUCH_STATIONARY, 1.0f, 2.0f}},
        {12, {0, MINIGAMES_TOUCH_MOVED, 110.0f, 200.0f}}, {14, {0, MINIGAMES_TOUCH_ENDED, 110.0f, 200.0f}},
        {14, {1, MINIGAMES_TOUCH_CANCELED, 1.0f, 2.0f}},
    };
    EXPECT_EQ(*touches, expected);
    EXPECT_TRUE(ParseTouchScript("[]", error).value().empty());
}

TEST(TouchScriptTest, BadScriptsAreRefusedNamingTheEvent) {
    // Events are numbered from 0 in the messages. Rows that stop at "event 0: " pin down only
    // which event is at fault and leave the rest of the wording open.
    const struct {
        const char* text;
        const char* error;  // the start of the message
    } cases[] = {
        {R"([{"frame": 1,)", "not JSON: "},
        {R"({"frame": 1})", "the script is not a JSON list of touches"},
        {R"([3])", "event 0: is not an object"},
        {R"([{"frame": 0, "finger": 0, "phase": "tap", "x": 0, "y": 0}])",
         "event 0: unknown phase 'tap' (began, moved, stationary, ended or canceled)"},
        {R"([{"frame": 5, "finger": 0, "phase": "began", "x": 0, "y": 0}, {"frame": 4, "finger": 0, "phase": "ended", "x": 0, "y": 0}])",
         "event 1: frame 4 comes after frame 5; the events must be in frame order"},
        {R"([{"frame": -1, "finger": 0, "phase": "began", "x": 0, "y": 0}])", "event 0: frame -1 is before the first frame (0)"},
        {R"([{"frame": 0, "finger": -2, "phase": "began", "x": 0, "y": 0}])", "event 0: finger -2 is below 0"},
        {R"([{"frame": 0, "finger": 0, "phase": "began", "x": 0}])", "event 0: "},
        {R"([{"frame": 0.5, "finger": 0, "phase": "began", "x": 0, "y": 0}])", "event 0: "},
        {R"([{"frame": 0, "finger": 0, "phase": "began", "x": "left", "y": 0}])", "event 0: "},
        {R"([{"frame": 0, "finger": 0, "phase": "began", "x": 0, "y": 0, "time": 1}])", "event 0: unknown key 'time'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseTouchScript(c.text, error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << "\n  gave: " << error;
    }
}

TEST(TouchScriptTest, AnyReadableFileIsReadAndTheErrorSaysWhatIsWrong) {
    // The process id in the name keeps two runs at the same time from sharing the folder.
    const auto folder = std::filesystem::temp_directory_path() / ("touch-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "script.json";
    std::ofstream(file) << R"([{"frame": 3, "finger": 0, "phase": "began", "x": 1, "y": 2}])";
    std::string error;
    const auto touches = player::LoadTouchScript(file, error);
    ASSERT_TRUE(touches) << error;
    EXPECT_EQ(touches->size(), 1u);

    // A pipe has no size to ask for and cannot be rewound, so a loader that measured the file
    // first would take it for empty.
    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs
    // its own thread. If the loader returned without opening the pipe, the join below would wait
    // forever.
    std::thread writer([&] { std::ofstream(pipe) << "[]"; });
    const auto piped = player::LoadTouchScript(pipe, error);
    // The join comes before the assertion because a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the program.
    writer.join();
    ASSERT_TRUE(piped) << "a pipe, as --script <(...) gives: " << error;
    EXPECT_TRUE(piped->empty());

    // The last two paths open without trouble but fail later: /dev/null gives no bytes, and
    // /proc/self/mem gives a read error at its start, where no memory is mapped. The loader must
    // tell an empty file from a failed read.
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder / "missing.json", "'" + (folder / "missing.json").string() + "' does not exist"},
        {folder, "'" + folder.string() + "' is a folder, not a script"},
        {"/dev/null", "'/dev/null' is empty (a script without touches is [])"},
        {"/proc/self/mem", "'/proc/self/mem' cannot be read to its end"},
    };
    for (const auto& [path, message] : refused) {
        EXPECT_FALSE(player::LoadTouchScript(path, error)) << path;
        // The same string serves all the paths, so equality also shows that a new refusal replaces
        // the old message instead of adding to it.
        EXPECT_EQ(error, message);
    }
    std::filesystem::remove_all(folder);
}

TEST(TouchScriptTest, ATouchPastTheLastFrameDoesNotFitTheRun) {
    // Only the frame numbers matter here. Frames count from 0, so a run of 60 ends with frame 59:
    // the last touch fits 60 frames but not 59.
    const std::vector<ScriptedTouch> touches{{0, {}}, {59, {}}};
    std::string error;
    EXPECT_TRUE(player::TouchScriptFitsRun(touches, 60, error));
    // A script without touches has no last frame to compare, so it fits even a run of 0 frames.
    EXPECT_TRUE(player::TouchScriptFitsRun({}, 0, error));
    EXPECT_FALSE(player::TouchScriptFitsRun(touches, 59, error));
    EXPECT_EQ(error, "the script's last touch comes at frame 59, but the run stops after 59 frames");
}

}  // namespace
