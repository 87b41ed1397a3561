/*
 * Checks shaping from two sides: widths go through a text component and its preferred width, while
 * the choice of faces is read straight from the shaper's glyphs. Expected widths come from
 * FreeType and HarfBuzz driven directly, or from a second text that must measure the same. Nothing
 * is stepped or drawn, as measuring works on demand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/TextShaper.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

class TextShapingTest : public TextTest {
protected:
    // Each call adds another text under the root and leaves it there; the texts do not affect each
    // other's preferred width.
    float Width(const std::string& value, int fontSize) {
        Text& text = MakeText(root, "text", value, fontSize);
        return text.PreferredWidth();
    }
    // The face each glyph of the text was shaped with, in order.
    std::vector<int> FacesOf(const std::string& value) {
        ShapedText shaped;
        TextShaper::Shape(*font, value, 20, shaped);
        std::vector<int> faces;
        for (const ShapedGlyph& glyph : shaped.glyphs) faces.push_back(glyph.face);
        return faces;
    }

    RectTransform& root = GameObject::Create("root").AddRectTransform();
};

TEST_F(TextShapingTest, AdvancesAreHarfBuzzsOverFreeTypeWithKerning) {
    struct Case {
        const char* text;
        int size;
    };
    // The last text is "für" in UTF-8, a letter of two bytes.
    const Case cases[] = {{"AV", 20}, {"To", 20}, {"AV", 36}, {"To", 13}, {"Hello World", 24}, {"Wave", 48}, {"f\xC3\xBCr", 30}};
    for (const Case& c : cases) {
        const ReferenceFace reference(kComicNeueBold, c.size);
        EXPECT_NEAR(Width(c.text, c.size), reference.ShapedAdvance(c.text), 1e-3f) << c.text << " at " << c.size;
    }
    // The pairs are kerned: closer than their letters set apart.
    EXPECT_LT(Width("AV", 20), Width("A", 20) + Width("V", 20));
    // Summing separately measured letters excludes kerning, so a strictly smaller width for the
    // pair proves that it was applied.
    EXPECT_LT(Width("To", 20), Width("T", 20) + Width("o", 20));
}

TEST_F(TextShapingTest, EachCharacterTakesTheFirstFaceThatHasIt) {
    // Indices into the font's list of faces, in the order TextFont gives them; reordering that
    // list changes these numbers.
    constexpr int kComic = 0, kDejaVu = 1, kDroid = 2;
    struct Case {
        const char* name;
        const char* text;
        std::vector<int> faces;
    };
    const std::vector<Case> cases = {
        {"Latin letters of every shipped language",
         "\xC3\xA7\xC3\xA3\xC3\xB1\xC3\xAB\xC3\x9F\xC5\x93",
         {kComic, kComic, kComic, kComic, kComic, kComic}},
        {"a letter only the second face has", "a\xC5\x89", {kComic, kDejaVu}},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", {kDroid, kDroid}},
        {"Japanese kana and kanji", "\xE3\x81\x82\xE3\x82\xA2\xE6\x97\xA5", {kDroid, kDroid, kDroid}},
        {"a combining mark stays with its base's face", "\xC5\x89\xCC\x81", {kDejaVu, kDejaVu}},
        {"characters no face has are left out",
         "a\xF3\xA0\x80\x80"
         "b",
         {kComic, kComic}},
        {"control characters are left out", "a\tb\r", {kComic, kComic}},
    };
    for (const Case& c : cases) EXPECT_EQ(FacesOf(c.text), c.faces) << c.name;
}

TEST_F(TextShapingTest, InvalidUtf8DrawsTheValidPart) {
    struct Case {
        const char* name;
        const char* text;
        const char* valid;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // unsplit, "\x80cd" would be read as one oversized escape.
    const Case cases[] = {
        {"a stray continuation byte",
         "ab\x80"
         "cd",
         "abcd"},
        {"a lead byte that never leads",
         "ab\xFF"
         "cd",
         "abcd"},
        {"a sequence cut short", "ab\xE4\xB8", "ab"},
        {"an overlong form",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"nothing valid", "\xE4\xB8", ""},
    };
    // Comparing with the width of the valid part alone shows that bad bytes add no replacement
    // glyph. For the case with nothing valid, that is the width of an empty text.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Width(c.text, 20), Width(c.valid, 20)) << c.name;
}

}  // namespace
}  // namespace platform::testing
