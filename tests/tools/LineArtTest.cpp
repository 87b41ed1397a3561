/*
 * Checks the steps that turn a drawing into line art: an outline of its dark lines, a map of
 * coloured regions between those lines, and a placement on a wider white page. The first two tests
 * share one synthetic drawing, whose shapes sit at known pixels, so each assertion probes a spot
 * with a known role.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Texture2D.h"
#include "tools/content-packer/LineArt.h"

namespace tools {
namespace {

using platform::Color;
using platform::Texture2D;

// A white 40 x 30 drawing with a black ring (the square 10..29 x 5..24, two pixels thick), a light
// grey patch inside it and one black pixel (a speck) outside.
std::shared_ptr<Texture2D> RingDrawing() {
    auto drawing = std::make_shared<Texture2D>("ring", 40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inSquare = x >= 10 && x < 30 && y >= 5 && y < 25;
            // The hole spans 12..27 x 7..22, which leaves columns 10, 11 and 28, 29 and the
            // matching rows as the ring.
            const bool inHole = x >= 12 && x < 28 && y >= 7 && y < 23;
            Color color{1, 1, 1, 1};
            if (inSquare && !inHole) color = {0, 0, 0, 1};
            if (x >= 15 && x < 18 && y >= 10 && y < 13) color = {0.8f, 0.8f, 0.8f, 1};
            drawing->SetPixel(x, y, color);
        }
    }
    drawing->SetPixel(3, 3, {0, 0, 0, 1});
    return drawing;
}

TEST(LineArtTest, TheOutlineKeepsTheDarkLinesAsBlackAndDropsTheRest) {
    const auto outline = LineArt::Outline(*RingDrawing());
    EXPECT_EQ(outline->GetPixel(10, 5), (Color{0, 0, 0, 1}));
    EXPECT_EQ(outline->GetPixel(20, 15).a, 0.0f) << "inside the ring";
    EXPECT_EQ(outline->GetPixel(16, 11).a, 0.0f) << "a light colour is no line";
    EXPECT_EQ(outline->GetPixel(35, 15).a, 0.0f);
}

TEST(LineArtTest, TheRegionsAreTheAreasBetweenTheLinesAndCoverTheLinesToo) {
    const auto regions = LineArt::Regions(*RingDrawing());
    const Color outside = regions->GetPixel(35, 15);
    const Color inside = regions->GetPixel(20, 15);
    // Which colours the regions get is left open; the tests compare them only with each other.
    EXPECT_NE(outside, inside);
    EXPECT_EQ(regions->GetPixel(0, 0), outside);
    EXPECT_EQ(regions->GetPixel(16, 11), inside) << "colours inside the lines do not split a region";
    EXPECT_EQ(regions->GetPixel(3, 3), outside) << "a speck joins the area around it";
    // The left line covers columns 10 and 11. Column 10 borders the outside at 9 and column 11 the
    // hole at 12, so each pixel joins the nearer region.
    EXPECT_EQ(regions->GetPixel(10, 15), outside) << "the outer half of the line takes the outer region";
    EXPECT_EQ(regions->GetPixel(11, 15), inside) << "the inner half the inner one";
    EXPECT_EQ(inside.a, 1.0f);
}

TEST(LineArtTest, TheDrawingIsCentredOnAWhitePage) {
    auto drawing = std::make_shared<Texture2D>("dot", 2, 2);
    drawing->SetPixel(0, 0, {0, 0, 0, 1});
    const auto page = LineArt::OnPage(*drawing, 6);
    EXPECT_EQ(page->Width(), 6);
    // The 2 pixel wide drawing on a page 6 wide starts at column (6 - 2) / 2 = 2, so its pixel (0,
    // 0) lands on (2, 0).
    EXPECT_EQ(page->GetPixel(2, 0), (Color{0, 0, 0, 1}));
    EXPECT_EQ(page->GetPixel(0, 0), (Color{1, 1, 1, 1}));
    // This is the drawing's pixel (1, 1), which the test never set.
    EXPECT_EQ(page->GetPixel(3, 1), (Color{1, 1, 1, 1})) << "transparent drawing pixels are white";
}

}  // namespace
}  // namespace tools
