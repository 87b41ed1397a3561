#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/GameIdExtensions.h"
#include "host/LibraryStartup.h"
#include "host/MiniGames.h"
#include "platform/core/Engine.h"
#include "platform/util/EngineLog.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

class MiniGamesApiTest : public ::testing::Test {
protected:
    MiniGamesApiTest()
        : folder_(std::filesystem::temp_directory_path() / ("minigames-api-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        library_ = minigames_create(folder_.c_str(), MINIGAMES_STREAMING_DIR);
    }
    ~MiniGamesApiTest() override {
        minigames_destroy(library_);
        std::filesystem::remove_all(folder_);
    }

    static void Collect(const char* message, void* userData) { static_cast<std::vector<std::string>*>(userData)->push_back(message); }

    LogCapture log;
    std::filesystem::path folder_;
    MiniGamesLibrary* library_;
};

TEST_F(MiniGamesApiTest, TheHostDrivesTheLibraryThroughTheCalls) {
    ASSERT_NE(library_, nullptr);
    std::vector<std::string> received;
    minigames_set_host_callback(library_, &Collect, &received);
    platform::Engine::Current().Host().SendToHost("Loading memory game...");
    EXPECT_EQ(received, std::vector<std::string>{"Loading memory game..."});

    minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, 4.0f, 5.0f);
    minigames_send_message(library_, "Nobody", "SetGameMetadata", "{}");
    minigames_step(library_, 1.0f / 60.0f);
    EXPECT_EQ(platform::Engine::Current().GetInput().TouchCountNow(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody.SetGameMetadata"));
    minigames_set_paused(library_, 1);
    EXPECT_TRUE(platform::Engine::Current().Paused());
}

TEST_F(MiniGamesApiTest, BadCallsAreLoggedAndNeverThrow) {
    EXPECT_EQ(minigames_create(nullptr, nullptr), nullptr) << "one library at a time";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only one engine"));
    minigames_step(nullptr, 0.1f);
    minigames_send_message(library_, nullptr, nullptr, nullptr);
    minigames_touch(library_, 0, 42, 0.0f, 0.0f);
    minigames_step(library_, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the library handle is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown touch phase 42"));
}

TEST(EmbeddedContentTest, TheShippedConfigsNameEveryGameOnce) {
    const auto configs = host::LibraryStartup::ReadGameConfigs(std::filesystem::path(MINIGAMES_STREAMING_DIR) / host::LibraryStartup::kConfigsFile);
    std::set<std::string> ids;
    for (int value = 0; value < 9; ++value) ids.insert(host::GameIdExtensions::GameIdToString(static_cast<host::GameId>(value)));
    std::set<std::string> configured;
    for (const auto& config : configs) {
        EXPECT_TRUE(configured.insert(config->gameId).second) << config->gameId << " twice";
        EXPECT_FALSE(config->bundleId.empty());
        EXPECT_FALSE(config->GameEntryScene().empty());
    }
    EXPECT_EQ(configured, ids);
}

}  // namespace
