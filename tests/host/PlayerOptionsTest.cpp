/*
 * Pins down how ParsePlayerOptions turns a list of arguments, without the program name, into
 * options or a refusal. A result that tests false means the arguments were refused, and the reason
 * is then in the error string passed in. Parsed options go on to GameMetadataJson, which writes
 * the game's id, language and load path as JSON, and PlayerUsage is checked against the option
 * names. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerOptions.h"

namespace {

using player::ParsePlayerOptions;
using player::PlayerOptions;

TEST(PlayerOptionsTest, NoArgumentsGiveTheDefaults) {
    std::string error;
    const auto options = ParsePlayerOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->game, "memory");
    EXPECT_FALSE(options->headless);
    // With no --frames given, the frames field stays unset and HeadlessFrames() supplies the
    // constant. Code that reads frames directly therefore sees no limit, while a headless run
    // still ends.
    EXPECT_EQ(options->HeadlessFrames(), PlayerOptions::kHeadlessFrames);
    EXPECT_FALSE(options->frames) << "a window runs until it closes";
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 720);
    EXPECT_TRUE(options->screenshotPath.empty());
}

TEST(PlayerOptionsTest, EveryOptionIsRead) {
    std::string error;
    // Several values sit on an edge that must be accepted: 0 frames, the extension .PNG in
    // capitals, and a height equal to the width, since only a height above the width is refused.
    const auto options = ParsePlayerOptions(
        {"--headless",   "--game", "pet",          "--lang",  "de",          "--load-path", "http://x/",    "--frames", "0",
         "--dt",         "0.5",    "--persistent", "p",       "--streaming", "s",           "--screenshot", "shot.PNG", "--script",
         "touches.json", "--seed", "4294967295",   "--width", "800",         "--height",    "800"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->game, "pet");
    EXPECT_EQ(options->language, "de");
    EXPECT_EQ(options->loadPath, "http://x/");
    // An explicit 0 must stay distinct from a missing --frames; a fallback that tested for zero
    // would return kHeadlessFrames here.
    EXPECT_EQ(options->HeadlessFrames(), 0);
    EXPECT_FLOAT_EQ(options->deltaTime, 0.5f);
    EXPECT_EQ(options->persistentDataPath, "p");
    EXPECT_EQ(options->streamingAssetsPath, "s");
    EXPECT_EQ(options->screenshotPath, "shot.PNG");
    EXPECT_EQ(options->scriptPath, "touches.json");
    // This is 2 to the power 32 minus 1, the largest unsigned 32-bit value; a signed 32-bit parse
    // would refuse or wrap it.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 800);
    // The JSON is compared as text, so the order of the keys and the lack of spaces are part of
    // the check.
    EXPECT_EQ(player::GameMetadataJson(*options), R"({"game_id":"pet","app_language":"de","load_path":"http://x/"})");
}

TEST(PlayerOptionsTest, TheVoxelEditorOptionOpensTheVoxelGame) {
    // The editor option alone must switch from the default game, memory, to voxel, yet an explicit
    // --game memory beside it is refused in the table below. The parser thus has to know whether
    // --game was given, not just its value.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--voxel-editor", "House"}, std::vector<std::string>{"--game", "voxel", "--voxel-editor", "House"}}) {
        std::string error;
        const auto options = ParsePlayerOptions(arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->voxelEditorDrawing, "House");
        // Without a load path the load_path key is left out rather than sent empty, while the
        // language is sent as its default, en.
        EXPECT_EQ(player::GameMetadataJson(*options), R"({"game_id":"voxel","app_language":"en"})")
            << "the game id sent is the voxel game's";
    }
}

TEST(PlayerOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // Each row pairs arguments with the full message. The nan row matters because NaN compares
    // false with any number, so a check for "at most 0 or above 1" would let it through. The .png
    // row has an extension but no name before it.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--gmae", "pet"}, "unknown option --gmae"},
        {{"memory"}, "unknown option memory"},
        {{"--unknown"}, "unknown option --unknown"},
        {{"--game"}, "missing value after --game"},
        {{"--frames", "-1"}, "--frames needs a whole number of at least 0, not '-1'"},
        {{"--frames", "12x"}, "--frames needs a whole number of at least 0, not '12x'"},
        {{"--dt", "0"}, "--dt needs a number of seconds above 0 and at most 1, not '0'"},
        {{"--dt", "nan"}, "--dt needs a number of seconds above 0 and at most 1, not 'nan'"},
        {{"--dt", "2"}, "--dt needs a number of seconds above 0 and at most 1, not '2'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--width", "0"}, "--width needs a whole number of pixels from 1 to 8192, not '0'"},
        {{"--height", "9000"}, "--height needs a whole number of pixels from 1 to 8192, not '9000'"},
        {{"--width", "720", "--height", "1280"}, "the games run in landscape: --height (1280) may not exceed --width (720)"},
        {{"--screenshot", "out.jpg"}, "--screenshot needs a file name ending in .png, not 'out.jpg'"},
        {{"--screenshot", ".png"}, "--screenshot needs a file name ending in .png, not '.png'"},
        {{"--game", "memory", "--voxel-editor", "House"},
         "--voxel-editor opens the voxel game's editor; it does not go with --game memory"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The failure text takes the first argument, so a row added here needs at least one.
        EXPECT_FALSE(ParsePlayerOptions(c.arguments, error)) << c.arguments.front();
        EXPECT_EQ(error, c.error);
    }
}

TEST(PlayerOptionsTest, TheUsageListsEveryOption) {
    const std::string usage = player::PlayerUsage();
    // This list is kept by hand: a new option is checked against the usage text only once its name
    // is added here.
    for (const char* option : {"--game", "--lang", "--load-path", "--persistent", "--streaming", "--headless", "--frames", "--dt", "--seed",
                               "--width", "--height", "--screenshot", "--script", "--voxel-editor", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    std::string error;
    const auto help = ParsePlayerOptions({"--help"}, error);
    // Asking for help counts as a successful parse with a flag set, so the caller must look at
    // help before using the other options.
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
}

}  // namespace
