#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/software/SoftwareRenderBackend.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "text/TextTestSupport.h"

namespace platform::testing {
namespace {

// White texts on the software backend's black 160 x 80 screen, under a canvas of one pixel per unit.
class TextDrawingTest : public TextTest {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;

    TextDrawingTest() {
        SetScreen(kWidth, kHeight);
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(2));
        canvas = &MakeCanvas();
        canvas->UpdateCanvas();
    }

    Text& MakeWhiteText(RectTransform& parent, const std::string& value, int fontSize, glm::vec2 size) {
        Text& text = MakeText(parent, "text", value, fontSize, size);
        text.color = Color(1.0f);
        return text;
    }
    const Texture2D& Screen() { return *engine().Rendering().Backend().Screen(); }
    // The screen's pixels, bottom row first.
    std::vector<uint8_t> Pixels() { return Screen().Pixels(); }
    // Whether any pixel with x in [x0, x1) and y in [y0, y1) is lit.
    bool LitWithin(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (Screen().GetPixel(x, y).r > 0.0f) return true;
            }
        }
        return false;
    }

    Canvas* canvas = nullptr;
};

TEST_F(TextDrawingTest, ChineseIsDrawnWithTheFallbackFaceAtItsScreenSizeTexelForPixel) {
    // Two pixels per canvas unit: the 16-unit text shows, and is rasterized, at 32 pixels.
    canvas->GetGameObject().AddComponent<CanvasScaler>().scaleFactor = 2.0f;
    canvas->UpdateCanvas();
    MakeWhiteText(canvas->GetRectTransform(), "\xE4\xB8\xAD\xE6\x96\x87", 16, {60, 20});
    Step();

    // Each glyph is a run of lit columns; each run's box holds FreeType's coverage of its glyph.
    const ReferenceFace droid(kDroidSansFallback, 32);
    int column = 0;
    for (const char32_t character : {U'\u4E2D', U'\u6587'}) {
        while (column < kWidth && !LitWithin(column, 0, column + 1, kHeight)) ++column;
        const int left = column;
        while (column < kWidth && LitWithin(column, 0, column + 1, kHeight)) ++column;
        int bottom = 0;
        while (!LitWithin(left, bottom, column, bottom + 1)) ++bottom;
        int top = kHeight - 1;
        while (!LitWithin(left, top, column, top + 1)) --top;

        const std::vector<std::vector<uint8_t>> coverage = droid.Coverage(character);
        ASSERT_EQ(top - bottom + 1, static_cast<int>(coverage.size())) << static_cast<uint32_t>(character);
        ASSERT_EQ(column - left, static_cast<int>(coverage[0].size())) << static_cast<uint32_t>(character);
        for (size_t row = 0; row < coverage.size(); ++row) {
            for (size_t x = 0; x < coverage[row].size(); ++x) {
                const Color pixel = Screen().GetPixel(left + static_cast<int>(x), top - static_cast<int>(row));
                EXPECT_NEAR(pixel.g, coverage[row][x] / 255.0f, 1.5f / 255.0f)
                    << static_cast<uint32_t>(character) << " " << x << ", " << row;
            }
        }
    }
}

TEST_F(TextDrawingTest, ATextThatGrowsTheAtlasLeavesTheTextsDrawnBeforeItIntact) {
    Text& first = MakeWhiteText(canvas->GetRectTransform(), "ab", 20, {160, 40});
    first.GetRectTransform().SetAnchoredPosition({0, 20});
    Step();
    const std::vector<uint8_t> alone = Pixels();
    // Every printable ASCII character: more glyphs than the atlas's first rows hold, drawn after `first`.
    std::string all;
    for (char c = '!'; c <= '~'; ++c) all += c;
    Text& second = MakeWhiteText(canvas->GetRectTransform(), all, 20, {160, 40});
    second.GetRectTransform().SetAnchoredPosition({0, -20});
    second.horizontalOverflow = HorizontalWrapMode::Overflow;
    const int rowsBefore = font->AtlasFor(20).Texture().Height();
    Step();
    EXPECT_GT(font->AtlasFor(20).Texture().Height(), rowsBefore) << "the atlas grew";
    const std::vector<uint8_t> both = Pixels();
    const size_t half = both.size() / 2;  // the top half, rows 40 and up
    EXPECT_TRUE(
        std::equal(both.begin() + static_cast<std::ptrdiff_t>(half), both.end(), alone.begin() + static_cast<std::ptrdiff_t>(half)));
    EXPECT_TRUE(LitWithin(0, 0, kWidth, kHeight / 2));
}

TEST_F(TextDrawingTest, ATextUnderAMaskLightsNoPixelOutsideIt) {
    // A 40 x 20 mask in the middle of the screen: pixels 60..99 x 30..49.
    RectTransform& viewport = MakeRect(canvas->GetRectTransform(), "viewport", {40, 20});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    Text& text = MakeWhiteText(viewport, "Hello World Hello", 24, {160, 80});
    text.alignment = TextAnchor::MiddleCenter;
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    Step();
    EXPECT_TRUE(LitWithin(60, 30, 100, 50));
    EXPECT_FALSE(LitWithin(0, 0, kWidth, 30)) << "below the mask";
    EXPECT_FALSE(LitWithin(0, 50, kWidth, kHeight)) << "above the mask";
    EXPECT_FALSE(LitWithin(0, 30, 60, 50)) << "left of the mask";
    EXPECT_FALSE(LitWithin(100, 30, kWidth, 50)) << "right of the mask";
}

TEST_F(TextDrawingTest, AnOutlineDrawsTheGlyphsUnderTheTextInItsColour) {
    Text& text = MakeWhiteText(canvas->GetRectTransform(), "O", 40, {80, 60});
    text.alignment = TextAnchor::MiddleCenter;
    Step();
    const std::vector<uint8_t> plain = Pixels();
    Outline& outline = text.GetGameObject().AddComponent<Outline>();
    outline.effectColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    outline.effectDistance = {2.0f, -2.0f};
    Step();
    const std::vector<uint8_t> outlined = Pixels();
    size_t red = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        if (plain[i + 1] == 255) {
            EXPECT_EQ(outlined[i + 1], 255) << "the text stays over its outline";
        }
        red += outlined[i] == 255 && outlined[i + 1] == 0 ? 1 : 0;
    }
    EXPECT_GT(red, 0u);

    text.color = Color(1.0f, 1.0f, 1.0f, 0.0f);  // the outline fades with the text
    Step();
    EXPECT_FALSE(LitWithin(0, 0, kWidth, kHeight));
}

}  // namespace
}  // namespace platform::testing
