/*
 * Paints short strokes on a small page and reads single pixels back, to pin down how a stroke
 * respects regions, fills the space between samples, uses patterns, erases and blends. A stroke
 * takes its brush, colour and starting point when it is made, and each LineTo carries it on from
 * there. The starting point also decides which region may be painted. Most tests share the
 * fixture's page, which is split in two by an outline; the eraser test builds its own because it
 * needs a start picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/coloringbook/canvas/PaintBrush.h"
#include "games/coloringbook/canvas/PaintPage.h"
#include "games/coloringbook/canvas/PaintStroke.h"
#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

using platform::Color32;

// Also what an unpainted pixel reads as on a page without a start picture.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A 160 x 96 page split by an outline at x 80..83 into a left and a right region.
std::shared_ptr<platform::Texture2D> SplitRegions() {
    auto regions = std::make_shared<platform::Texture2D>("regions", 160, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const platform::Color color = x < 80   ? platform::Color{1, 0, 0, 1}
                                          : x < 84 ? platform::Color{0, 0, 0, 1}
                                                   : platform::Color{0, 1, 0, 1};
            regions->SetPixel(x, y, color);
        }
    }
    return regions;
}

// The radius is given as a fraction of the page height: 6 / 96 = 0.0625.
std::shared_ptr<const PaintBrush> Brush(BrushKind kind, float opacity = 1.0f) {
    // Radius 6 pixels on a 96-pixel page, hard edge.
    return std::make_shared<PaintBrush>("test brush", kind, 6.0f / 96.0f, opacity, 1.0f, 0.25f);
}

class PaintStrokeTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so regions_ must stay above page_,
    // which is given its pointer.
    PaintStrokeTest() : regions_(SplitRegions()), page_(160, 96, nullptr, regions_.get()) {}

    // The stroke ends with this call, so the tests read the page after it is gone.
    void Line(BrushKind kind, platform::Color color, glm::vec2 from, glm::vec2 to,
              std::shared_ptr<const platform::Texture2D> pattern = nullptr) {
        PaintStroke stroke(page_, Brush(kind), color, std::move(pattern), from);
        stroke.LineTo(to);
    }
    Color32 At(int x, int y) const { return page_.Layer().Pixel(x, y); }

    std::shared_ptr<platform::Texture2D> regions_;
    PaintPage page_;
};

TEST_F(PaintStrokeTest, AStrokeStopsAtTheOutlineOfTheRegionItStartedIn) {
    Line(BrushKind::Solid, {1, 0, 0, 1}, {40, 48}, {150, 48});
    EXPECT_EQ(At(40, 48), kRed);
    EXPECT_EQ(At(79, 48), kRed) << "up to the outline";
    EXPECT_EQ(At(81, 48), kWhite) << "not on the outline";
    EXPECT_EQ(At(100, 48), kWhite) << "not in the next region";
    EXPECT_EQ(At(149, 48), kWhite);
}

// The two points are about 109 pixels apart and the radius is 6, so dabs at the ends alone would
// leave most of the line white.
TEST_F(PaintStrokeTest, AFastStrokeLeavesNoGapsBetweenItsTwoSamples) {
    PaintStroke stroke(page_, Brush(BrushKind::Solid), {0, 0, 1, 1}, nullptr, {2, 10});
    stroke.LineTo({76, 90});
    for (int i = 0; i <= 74; ++i) {
        const int x = 2 + i;
        // Follows the line in whole pixels: i = 37 gives x 39 and y 10 + 2960 / 74 = 50.
        const int y = 10 + (i * 80) / 74;
        EXPECT_EQ(At(x, y), kBlue) << "at " << x << ", " << y;
    }
}

TEST_F(PaintStrokeTest, APatternBrushTilesThePatternTimesTheColour) {
    auto pattern = std::make_shared<platform::Texture2D>("checks", 2, 2);
    pattern->SetPixel(0, 0, {1, 0, 0, 1});
    pattern->SetPixel(1, 1, {1, 0, 0, 1});
    pattern->SetPixel(1, 0, {0, 0, 1, 1});
    pattern->SetPixel(0, 1, {0, 0, 1, 1});
    // White leaves the pattern's own colours unchanged. The page position modulo 2 picks the
    // pattern's pixel: (40, 40) takes (0, 0), red, and (41, 40) takes (1, 0), blue.
    Line(BrushKind::Pattern, {1, 1, 1, 1}, {40, 40}, {41, 40}, pattern);
    EXPECT_EQ(At(40, 40), kRed);
    EXPECT_EQ(At(41, 40), kBlue);
    EXPECT_EQ(At(41, 41), kRed);

    Line(BrushKind::Pattern, {1, 1, 1, 1}, {120, 40}, {121, 40}, nullptr);
    EXPECT_EQ(At(120, 40), kWhite) << "a pattern brush without a pattern paints the colour: white";
}

TEST_F(PaintStrokeTest, TheEraserBringsBackTheStartPicture) {
    auto start = std::make_shared<platform::Texture2D>("start", 160, 96);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) start->SetPixel(x, y, {0, 1, 0, 1});
    }
    // The start picture is passed in when a page is made, so the fixture's page will not do.
    PaintPage page(160, 96, start.get(), regions_.get());
    PaintStroke(page, Brush(BrushKind::Solid), {1, 0, 0, 1}, nullptr, {20, 20}).LineTo({60, 20});
    ASSERT_EQ(page.Layer().Pixel(40, 20), kRed);
    PaintStroke(page, Brush(BrushKind::Eraser), {0, 0, 1, 1}, nullptr, {30, 20}).LineTo({50, 20});
    EXPECT_EQ(page.Layer().Pixel(40, 20), (Color32{0, 255, 0, 255})) << "erased to the start picture, whatever the colour";
    // The eraser's line starts at x 30 and reaches 6 pixels further left, to 24. Pixel 22 lies
    // outside it but on the red line, which starts at 20.
    EXPECT_EQ(page.Layer().Pixel(22, 20), kRed) << "outside the eraser's line the paint stays";
}

TEST_F(PaintStrokeTest, ASeeThroughStrokeDoesNotBuildUpWhereItCrossesItself) {
    PaintStroke stroke(page_, Brush(BrushKind::Solid, 0.5f), {0, 0, 0, 1}, nullptr, {20, 20});
    stroke.LineTo({60, 20});
    // Goes back over the same pixels within one stroke. Half black over white is 127; blending it
    // a second time would give about 63.
    stroke.LineTo({20, 20});
    EXPECT_EQ(At(40, 20), (Color32{127, 127, 127, 255}));
}

// The line crosses onto the page, but its start at x -5 lies in no region, so the later points
// paint nothing either.
TEST_F(PaintStrokeTest, AStrokeStartingOffThePagePaintsNothing) {
    Line(BrushKind::Solid, {1, 0, 0, 1}, {-5, 20}, {40, 20});
    EXPECT_EQ(At(20, 20), kWhite);
    // The gesture also records no changed tiles.
    EXPECT_TRUE(page_.EndGesture().tiles.empty());
}

}  // namespace
}  // namespace games::coloringbook
