/*
 * Shapes strings with the real fonts, lays them out without any engine or canvas, and compares
 * line contents, widths and positions. The fixture keeps a single shaped text that its helpers
 * overwrite and read back, so the text under test must be the last one shaped before its lines are
 * read. Line widths and glyph advances are in 64ths of a pixel, while boxes, baselines and face
 * metrics are in whole pixel units, hence the factors of 64 in the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"
#include "platform/text/TextShaper.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

constexpr int kSize = 20;

// Texts shaped with the text font at 20 pixels, laid out in boxes measured in the same pixels.
class TextLayoutTest : public ::testing::Test {
protected:
    // Returns a reference to the fixture's one shaped text, not a copy: the next call changes what
    // an earlier result refers to.
    const ShapedText& Shape(const std::string& text) {
        TextShaper::Shape(*font, text, kSize, shaped);
        return shaped;
    }
    // The width of a text at one line, plus a pixel.
    float BoxFitting(const std::string& text) {
        TextLayout layout;
        // Default settings put the text on one line here, so the first line holds the full width.
        // A width of 1280 is 20 pixels, and the result is 21; the extra pixel keeps rounding from
        // wrapping a text that should just fit. The text must not be empty, as an empty one has no
        // first line, nor contain a line feed, as only the first line is measured.
        layout.Build(Shape(text), {});
        return static_cast<float>(layout.Lines().front().width) / 64.0f + 1.0f;
    }
    // Each line's code points, trailing spaces included, line feeds not.
    std::vector<std::u32string> LineTexts(const TextLayout& layout) const {
        std::vector<std::u32string> texts;
        for (const TextLine& line : layout.Lines()) {
            // A line is a half-open range of glyphs, and a glyph's cluster is its index in the
            // code points. The text therefore runs up to the cluster of the next line's first
            // glyph: in "one two three" broken before "three", the first line spans 0 to 8 and
            // keeps its space. An index past the last glyph stands for the end of the text, and a
            // line without glyphs is taken as empty.
            const size_t from = line.first < shaped.glyphs.size() ? shaped.glyphs[line.first].cluster : shaped.codePoints.size();
            const size_t to = line.end < shaped.glyphs.size() ? shaped.glyphs[line.end].cluster : shaped.codePoints.size();
            std::u32string text = line.first == line.end ? U"" : shaped.codePoints.substr(from, to - from);
            if (!text.empty() && text.back() == U'\n') text.pop_back();
            texts.push_back(text);
        }
        return texts;
    }
    // Belongs to the text shaped last, so it is meaningful only after a call to Shape.
    float LineHeight() const { return static_cast<float>(shaped.metrics.lineHeight); }

    std::shared_ptr<Font> font = TextFont();
    ShapedText shaped;
};

TEST_F(TextLayoutTest, LinesBreakWhereTheyMayAndFitTheBox) {
    using Wrap = HorizontalWrapMode;
    using Vertical = VerticalWrapMode;
    struct Case {
        const char* name;
        std::string text;
        std::string fits;  // the box is as wide as this text; empty: no width
        int lines;         // the box's height in lines (which only Truncate minds)
        Wrap wrap;
        Vertical vertical;
        std::vector<std::u32string> expected;
    };
    const std::vector<Case> cases = {
        {"an empty text has no line", "", "abc", 0, Wrap::Wrap, Vertical::Overflow, {}},
        {"only spaces make one line", "   ", "abc", 0, Wrap::Wrap, Vertical::Overflow, {U"   "}},
        {"a line feed at the end starts an empty line", "ab\n", "abc", 0, Wrap::Wrap, Vertical::Overflow, {U"ab", U""}},
        {"words wrap after the last space that fits",
         "one two three",
         "one two",
         0,
         Wrap::Wrap,
         Vertical::Overflow,
         {U"one two ", U"three"}},
        {"spaces hang past the box", "one   two", "one", 0, Wrap::Wrap, Vertical::Overflow, {U"one   ", U"two"}},
        {"a hyphen may end a line", "well-known", "well-kn", 0, Wrap::Wrap, Vertical::Overflow, {U"well-", U"known"}},
        {"Overflow keeps each paragraph on one line",
         "one two\nthree",
         "one",
         0,
         Wrap::Overflow,
         Vertical::Overflow,
         {U"one two", U"three"}},
        {"a box of no width does not wrap", "one two three", "", 0, Wrap::Wrap, Vertical::Overflow, {U"one two three"}},
        {"Chinese breaks between characters",
         "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE4\xBD\x93",
         "\xE4\xB8\xAD\xE6\x96\x87",
         0,
         Wrap::Wrap,
         Vertical::Overflow,
         {U"中文", U"字体"}},
        {"closing punctuation stays with the character before it",
         "\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82\xE5\xAD\x97\xE4\xBD\x93",
         "\xE4\xB8\xAD\xE6\x96\x87",
         0,
         Wrap::Wrap,
         Vertical::Overflow,
         {U"中", U"文。", U"字体"}},
        {"Japanese kana break between characters",
         "\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA\xE3\x82\xAB\xE3\x82\xBF",
         "\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA",
         0,
         Wrap::Wrap,
         Vertical::Overflow,
         {U"ひらがな", U"カタ"}},
        {"Truncate leaves out the lines below the box", "a\nb\nc", "abc", 2, Wrap::Wrap, Vertical::Truncate, {U"a", U"b"}},
        {"Truncate with no room for a line draws none", "a", "abc", 0, Wrap::Wrap, Vertical::Truncate, {}},
        {"Overflow draws the lines below the box", "a\nb\nc", "abc", 2, Wrap::Wrap, Vertical::Overflow, {U"a", U"b", U"c"}},
    };
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        // Measured before the case's own text is shaped, because BoxFitting overwrites the shared
        // shaped text with the measuring string.
        settings.box.x = c.fits.empty() ? 0.0f : BoxFitting(c.fits);
        Shape(c.text);
        settings.box.y = LineHeight() * static_cast<float>(c.lines);
        settings.horizontalOverflow = c.wrap;
        settings.verticalOverflow = c.vertical;
        TextLayout layout;
        layout.Build(shaped, settings);
        EXPECT_EQ(LineTexts(layout), c.expected) << c.name;
        // Lines may exceed the box when wrapping is off or the box has no width, so those cases
        // are skipped. The width compared leaves out trailing spaces: otherwise "one   " could not
        // pass in a box one pixel wider than "one". The added 1 is a tolerance of a 64th of a
        // pixel.
        if (c.wrap == Wrap::Wrap && settings.box.x > 0.0f) {
            for (const TextLine& line : layout.Lines()) EXPECT_LE(line.width, settings.box.x * 64.0f + 1.0f) << c.name;
        }
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxGoesToALineOfItsOwnAndBreaksWithinItGreedily) {
    TextLayoutSettings settings;
    settings.box = {BoxFitting("Super"), 1000.0f};
    TextLayout layout;
    // The box in the settings was computed above, so this Shape call is the last one and LineTexts
    // reads the right text.
    layout.Build(Shape("a Supercalifragilistic"), settings);
    const std::vector<std::u32string> lines = LineTexts(layout);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"a ");
    std::u32string joined;
    for (const std::u32string& line : lines) joined += line;
    // Joining the lines gives the text back, so no letter is lost or repeated at a break inside
    // the word.
    EXPECT_EQ(joined, U"a Supercalifragilistic");
    // Starts at the second line: the first, "a ", ends early because the long word moves down
    // whole, so the greedy check would not hold for it.
    for (size_t i = 1; i < layout.Lines().size(); ++i) {
        const TextLine& line = layout.Lines()[i];
        EXPECT_LE(line.width, settings.box.x * 64.0f + 1.0f);  // within a 64th of a pixel
        // The last line has no following glyph that could have been added to it.
        if (line.end < shaped.glyphs.size()) {
            EXPECT_GT(line.width + shaped.glyphs[line.end].advance, settings.box.x * 64.0f) << "the next letter would not have fitted";
        }
    }
}

TEST_F(TextLayoutTest, EachAlignmentPlacesTheLinesAndTheBlockInTheBox) {
    struct Case {
        TextAnchor anchor;
        float across;  // of the room left beside each line, the part on its left
        float down;    // of the room left above and below the block, the part above
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0},     {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},     {TextAnchor::LowerCenter, 0.5f, 1},     {TextAnchor::LowerRight, 1, 1},
    };
    // Two lines of different widths, so that each line has to be aligned by its own room and not
    // by that of the block.
    Shape("Hi\nthere");
    const FaceMetrics& metrics = shaped.metrics;
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.box = {200.0f, 100.0f};
        // Axis 0 is the horizontal part of the anchor and axis 1 the vertical part.
        settings.alignment = {AlignmentOnAxis(c.anchor, 0), AlignmentOnAxis(c.anchor, 1)};
        TextLayout layout;
        layout.Build(shaped, settings);
        ASSERT_EQ(layout.Lines().size(), 2u);
        for (const TextLine& line : layout.Lines()) {
            const float room = settings.box.x - static_cast<float>(line.width) / 64.0f;
            EXPECT_NEAR(static_cast<float>(line.x), room * c.across, 0.5f) << static_cast<int>(c.anchor);
        }
        // The block runs from the first line's top to the last line's bottom.
        const float gap = static_cast<float>(metrics.lineHeight - metrics.ascent - metrics.descent) * 0.5f;
        // The line height beyond ascent and descent is split evenly above and below the glyphs.
        // With a line height of 24, an ascent of 17 and a descent of 5, the gap is 1, and a first
        // baseline at 18 gives a top of 0.
        const float top = static_cast<float>(layout.Lines().front().baseline - metrics.ascent) - gap;
        const float bottom = top + layout.FullHeight();
        // A block 48 high in the 100 high box leaves 52, so the top is expected at 0, 26 or 52.
        // Half a pixel of tolerance admits positions rounded to whole pixels.
        EXPECT_NEAR(top, (settings.box.y - layout.FullHeight()) * c.down, 0.5f) << static_cast<int>(c.anchor);
        // Reaching the same bottom from the last baseline ties the spacing of the lines to the
        // full height.
        EXPECT_NEAR(static_cast<float>(layout.Lines().back().baseline + metrics.descent) + gap, bottom, 0.5f);
    }
}

}  // namespace
}  // namespace platform::testing
