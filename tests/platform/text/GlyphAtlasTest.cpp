/*
 * Tests the glyph atlas first on its own, with solid squares as glyphs, and then through texts
 * drawn by the software backend. The direct tests cover growth, glyphs without pixels and glyphs
 * larger than a cell. The drawn ones shrink the font's atlases to four glyphs, so that a second
 * pair of texts forces eviction, and compare whole screens to show that cached texts find their
 * glyphs again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/software/SoftwareRenderBackend.h"
#include "platform/text/GlyphAtlas.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// A square glyph of `side` pixels, all of the coverage given.
struct SolidGlyph {
    // The bitmap points into this object's own coverage buffer, so it is valid only while the
    // object lives, and a copy's bitmap would still point at the original's buffer.
    SolidGlyph(int side, uint8_t value) : coverage(static_cast<size_t>(side * side), value) {
        bitmap.width = side;
        bitmap.height = side;
        bitmap.pitch = side;
        bitmap.rows = coverage.data();
    }
    std::vector<uint8_t> coverage;
    GlyphBitmap bitmap;
};

TEST(GlyphAtlas, GrowingKeepsEveryCellAndItsTexels) {
    GlyphAtlas atlas("test", 8, 512);
    const SolidGlyph first(8, 200);
    const int cell = *atlas.Insert(1, first.bitmap, 1);
    const Rect before = atlas.UvOf(cell);
    const float height = static_cast<float>(atlas.Texture().Height());
    // Brings the total to 100 glyphs, well below the capacity of 512, so the texture has to grow
    // but nothing needs to be evicted.
    for (uint64_t key = 2; key <= 100; ++key) ASSERT_TRUE(atlas.Insert(key, SolidGlyph(8, 50).bitmap, 1));
    ASSERT_GT(atlas.Texture().Height(), static_cast<int>(height)) << "the atlas grew";
    EXPECT_EQ(atlas.Find(1, 2), cell);
    EXPECT_EQ(atlas.Generation(), 0u) << "growing evicts nothing";
    const Rect after = atlas.UvOf(cell);
    // Texture coordinates are fractions of the height, so they shrink as the atlas grows: row 32
    // is 0.5 of 64 but 0.25 of 128. Multiplying by the height gives the row to compare.
    EXPECT_FLOAT_EQ(after.y * static_cast<float>(atlas.Texture().Height()), before.y * height) << "the same texels";
    const AtlasGlyph& glyph = atlas.Glyph(cell);
    EXPECT_NEAR(atlas.Texture().GetPixel(glyph.x, glyph.y).a, 200.0f / 255.0f, 1e-3f);
    EXPECT_EQ(atlas.Texture().GetPixel(glyph.x - 1, glyph.y).a, 0.0f) << "a clear border";
    EXPECT_EQ(atlas.Texture().GetPixel(glyph.x, glyph.y).r, 1.0f) << "white";
}

TEST(GlyphAtlas, GlyphsWithoutPixelsTakeNoCellAndBigOnesAreCutToTheirCell) {
    GlyphAtlas atlas("test", 8, 2);
    EXPECT_EQ(atlas.Insert(1, GlyphBitmap{}, 1), GlyphAtlas::kNoPixels);
    // The atlas remembers that the glyph has no pixels, so a lookup finds that answer.
    EXPECT_EQ(atlas.Find(1, 1), GlyphAtlas::kNoPixels);
    const int cell = *atlas.Insert(2, SolidGlyph(12, 255).bitmap, 1);
    EXPECT_EQ(atlas.Glyph(cell).width, 8);
    EXPECT_EQ(atlas.Glyph(cell).height, 8);
    // The capacity is 2 and one cell is taken, so this fits only if the empty glyph used none.
    EXPECT_TRUE(atlas.Insert(3, SolidGlyph(4, 255).bitmap, 1)) << "the space glyph took no room";
}

// Texts on the software backend whose font's atlases hold four glyphs each.
class GlyphAtlasEvictionTest : public TextTest {
protected:
    GlyphAtlasEvictionTest() {
        SetScreen(160, 80);
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(2));
        // Set before any text is made, so "ab" and "cd" together fill the atlas exactly.
        font->SetAtlasCapacity(4);
        canvas = &MakeCanvas();
    }
    Text& MakeWhiteText(const std::string& value, glm::vec2 position, glm::vec2 size = {60, 30}) {
        Text& text = MakeText(canvas->GetRectTransform(), value, value, 24, size);
        text.GetRectTransform().SetAnchoredPosition(position);
        text.color = Color(1.0f);
        return text;
    }
    std::vector<uint8_t> Pixels() { return engine().Rendering().Backend().Screen()->Pixels(); }

    Canvas* canvas = nullptr;
};

TEST_F(GlyphAtlasEvictionTest, TheLeastRecentlyUsedGlyphsMakeRoomAndCachedTextsStillDrawRight) {
    MakeWhiteText("ab", {-40, 0});
    Text& right = MakeWhiteText("cd", {40, 0});
    Step();
    // The reference image, taken with all four glyphs cached; the last comparison is made against
    // it.
    const std::vector<uint8_t> both = Pixels();
    const uint64_t shaped = font->Statistics().shapedTexts;

    // The right text is hidden: its glyphs are the least recently used, and the new text's take their cells.
    right.SetEnabled(false);
    Text& middle = MakeWhiteText("ef", {40, 0});
    Step();
    GlyphAtlas& atlas = font->AtlasFor(24);
    // The generation counts evicted glyphs: "e" and "f" displaced "c" and "d", while "a" and "b"
    // were still being drawn.
    EXPECT_EQ(atlas.Generation(), 2u) << "two glyphs evicted";
    const std::vector<uint8_t> withMiddle = Pixels();
    EXPECT_NE(withMiddle, both);

    // The right text comes back: it looks its glyphs up again without shaping, and draws as before.
    middle.SetEnabled(false);
    right.SetEnabled(true);
    Step();
    EXPECT_EQ(Pixels(), both) << "both texts draw as they did";
    EXPECT_EQ(font->Statistics().shapedTexts, shaped + 1) << "only the new text was shaped";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
}

TEST_F(GlyphAtlasEvictionTest, GlyphsBeyondARoomFullOfThisFramesGlyphsAreLeftOutWithOneLine) {
    Text& text = MakeWhiteText("abcdef", {0, 0}, {150, 30});
    // Three frames run into the same shortage, yet the warning is expected only once.
    Step(3);
    std::vector<UIVertex> vertices;
    text.PopulateMesh(vertices);
    // Six letters compete for four cells, so four quads of 4 vertices remain, 16 in all.
    EXPECT_EQ(vertices.size(), 4u * 4u) << "four glyphs drawn";
    EXPECT_EQ(log.Count(LogLevel::Warning, "is full of glyphs drawn in this frame"), 1u);
}

}  // namespace
}  // namespace platform::testing
