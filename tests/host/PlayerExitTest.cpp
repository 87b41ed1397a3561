/*
 * Runs the player as a child process and checks that its exit status and error text tell a game
 * that opened from a name the library does not know.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "tools/content-packer/ChildProcess.h"

namespace {

std::optional<tools::ProcessResult> RunPlayer(const std::string& game) {
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's stored data.
    const std::filesystem::path persistent =
        std::filesystem::temp_directory_path() / ("minigames-player-exit-" + std::to_string(::getpid()));
    auto run = tools::ChildProcess::Run({MINIGAMES_PLAYER, "--headless", "--game", game, "--frames", "5", "--streaming",
                                         MINIGAMES_STREAMING_DIR, "--persistent", persistent.string()},
                                        std::chrono::minutes(1));
    // Removed whatever the outcome, so the next run starts without stored data. The result may be
    // empty, so callers test it before reading the exit code.
    std::filesystem::remove_all(persistent);
    return run;
}

// A host script must be able to tell that no game opened.
TEST(PlayerExitTest, TheStatusSaysWhetherTheLibraryOpenedTheGame) {
    const auto opened = RunPlayer("pet");
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->exitCode, 0) << opened->err;

    const auto unknown = RunPlayer("nosuch");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->exitCode, 1);
    EXPECT_NE(unknown->err.find("the library opened no game for --game nosuch"), std::string::npos) << unknown->err;
    EXPECT_NE(unknown->err.find("\"nosuch\" names no game"), std::string::npos) << "the log line says why";
}

}  // namespace
