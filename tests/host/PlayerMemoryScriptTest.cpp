#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <unistd.h>

#include "platform/assets/Texture2D.h"
#include "platform/util/AtomicFile.h"
#include "tools/content-packer/ChildProcess.h"

namespace {

// The share of pixels in a square around a point that are near white (a card's face), and the share
// that are neither white nor the table's colour (a picture, or a card's back).
struct CardLook {
    float white = 0.0f;
    float coloured = 0.0f;
};

bool Near(platform::Color a, platform::Color b) {
    return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
}

CardLook LookAround(const platform::Texture2D& frame, int centreX, int centreY, int halfSide) {
    const platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const platform::Color table = frame.GetPixel(8, frame.Height() / 2);
    int whites = 0;
    int coloured = 0;
    int count = 0;
    for (int y = centreY - halfSide; y <= centreY + halfSide; ++y) {
        for (int x = centreX - halfSide; x <= centreX + halfSide; ++x) {
            const platform::Color pixel = frame.GetPixel(x, y);
            whites += Near(pixel, white);
            coloured += !Near(pixel, white) && !Near(pixel, table);
            ++count;
        }
    }
    return {static_cast<float>(whites) / count, static_cast<float>(coloured) / count};
}

// The shipped script opens the first pack and turns two of the four cards (the deal's places are fixed;
// the seed chooses which pictures land there), and the player writes the last frame.
TEST(PlayerMemoryScriptTest, TheScreenshotShowsTheTwoTurnedCardsWithTheirPictures) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("minigames-player-memory-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path screenshot = folder / "table.png";
    const std::optional<tools::ProcessResult> run = tools::ChildProcess::Run(
        {MINIGAMES_PLAYER, "--headless", "--game", "memory", "--seed", "7", "--frames", "276", "--streaming", MINIGAMES_STREAMING_DIR,
         "--persistent", (folder / "persistent").string(), "--script",
         std::string(MINIGAMES_SOURCE_DIR) + "/player/scripts/memory-two-cards.json", "--screenshot", screenshot.string()},
        std::chrono::minutes(2));
    ASSERT_TRUE(run.has_value());
    ASSERT_EQ(run->exitCode, 0) << run->err;

    const std::optional<std::string> png = platform::ReadWholeFile(screenshot);
    ASSERT_TRUE(png.has_value());
    const std::shared_ptr<platform::Texture2D> frame = platform::Texture2D::Decode(*png, "table");
    ASSERT_EQ(frame->Width(), 1280);
    ASSERT_EQ(frame->Height(), 720);
    // A 2 x 2 deal on 1280 x 720: columns at x 430 and 850, rows at y 161 and 446, cards 272 pixels across.
    for (const auto& [x, y] : {std::pair{430, 446}, std::pair{850, 161}}) {
        const CardLook turned = LookAround(*frame, x, y, 100);
        EXPECT_GT(turned.white, 0.15f) << "the turned card at " << x << "," << y << " shows its white face";
        EXPECT_GT(turned.coloured, 0.05f) << "and a picture on it";
    }
    for (const auto& [x, y] : {std::pair{850, 446}, std::pair{430, 161}}) {
        const CardLook back = LookAround(*frame, x, y, 100);
        EXPECT_LT(back.white, 0.02f) << "the card at " << x << "," << y << " still shows its back";
        EXPECT_GT(back.coloured, 0.9f);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
