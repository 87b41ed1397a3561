/*
 * Checks how text entries become drawing effects and how a palette's JSON is filtered. Both tests
 * run a table of inputs through a parser and compare the results. The helper gives an effect for
 * each entry here, falling back to plain white, while the palette parser drops entries it cannot
 * use and returns nothing when either list has none left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "games/coloringbook/ColorData.h"
#include "games/coloringbook/ColorHelper.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

using platform::Color;

// Two hex digits make one channel: in "#FF000080" the last pair is 0x80 = 128, hence an alpha of
// 128 / 255, and without that pair alpha is 1. Other text is matched with the sprites' names, so
// the sprite must be named before the lookup.
TEST(ColorHelperTest, EntriesBecomeColoursOrPatterns) {
    ColorHelper helper;
    auto checkers = platform::Sprite::Create(std::make_shared<platform::Texture2D>("checkers", 2, 2));
    checkers->SetName("Checkers");
    helper.patternsSprite = {checkers};
    const struct {
        const char* entry;
        Color color;
        bool pattern;
    } cases[] = {
        {"#FF000080", {1, 0, 0, 128.0f / 255.0f}, false},
        {"#FF0000", {1, 0, 0, 1}, false},
        {"#00ff7f", {0, 1, 127.0f / 255.0f, 1}, false},
        {"##FF0000", {1, 0, 0, 1}, false},
        {"#FF00001", {1, 0, 0, 1}, false},  // a seventh digit alone is ignored by the rule
        {"FF0000", {1, 1, 1, 1}, false},    // no "#": the name of a pattern there is none of
        {"Checkers", {1, 1, 1, 1}, true},
        {"checkers", {1, 1, 1, 1}, false},  // case counts
    };
    for (const auto& c : cases) {
        const std::shared_ptr<ToolRenderEffect> effect = helper.ParseToolEffectProperty(c.entry);
        EXPECT_EQ(effect->Name(), c.entry);
        EXPECT_EQ(effect->IsPattern(), c.pattern) << c.entry;
        for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(effect->Color()[channel], c.color[channel], 1e-6f) << c.entry;
    }
    EXPECT_EQ(helper.ParseToolEffectProperty("Checkers")->Sprite(), checkers);
}

// Unusable entries go one by one and the rest keep their order: "#GG0000" is not hex, "#12" is too
// short and 7 is not a string. The seven-digit "#FF00001" is dropped here, although ColorHelper
// reads it as red.
TEST(ColorDataTest, APaletteKeepsItsUsableEntriesAndNeedsOneOfEachKind) {
    const struct {
        const char* json;
        std::optional<ColorData> palette;
    } cases[] = {
        {R"({"colors": ["#FF0000", "Checkers"], "random_colors": ["#00FF0080"]})", ColorData{{"#FF0000", "Checkers"}, {"#00FF0080"}}},
        {R"({"colors": ["#FF0000", "#GG0000", "#12"], "random_colors": ["#0000FF"]})", ColorData{{"#FF0000"}, {"#0000FF"}}},
        {R"({"colors": ["#FF00001", "#00FF00"], "random_colors": ["#0000FF"]})", ColorData{{"#00FF00"}, {"#0000FF"}}},
        {R"({"colors": ["#FF0000", 7], "random_colors": ["#0000FF"]})", ColorData{{"#FF0000"}, {"#0000FF"}}},
        {R"({"colors": [], "random_colors": ["#0000FF"]})", std::nullopt},
        {R"({"colors": ["#FF0000"], "random_colors": []})", std::nullopt},
        {R"({"colors": ["#FF0000"], "random_colors": ["#ABCDE"]})", std::nullopt},
        {R"({"colors": ["#FF0000"]})", std::nullopt},
        {R"(["#FF0000"])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ColorData> palette = ColorData::Parse(c.json);
        // Stops the test on a mismatch, so past the next line both optionals hold a palette and
        // can be dereferenced.
        ASSERT_EQ(palette.has_value(), c.palette.has_value()) << c.json;
        if (!palette) continue;
        EXPECT_EQ(palette->colors, c.palette->colors) << c.json;
        EXPECT_EQ(palette->random_colors, c.palette->random_colors) << c.json;
    }
}

}  // namespace
}  // namespace games::coloringbook
