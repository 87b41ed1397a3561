/*
 * Checks that ClipArtRasterizer turns SVG files into square PNG pictures and refuses bad input.
 * The fixture writes small one-colour drawings to a temporary folder, and the tests decode the
 * resulting PNG and probe single pixels on both sides of the expected edges. Refusals are checked
 * by the text of the PackError. Conversion runs through an external program, so the drawing tests
 * need it installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "platform/assets/Texture2D.h"
#include "tools/content-packer/ClipArtRasterizer.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::Texture2D;

// A square page whose left half is red.
constexpr const char* kLeftHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                     R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/></svg>)";
// A page twice as wide as high, all blue.
constexpr const char* kWideBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
                                  R"(<rect x="0" y="0" width="200" height="100" fill="#0000ff"/></svg>)";
// A small green square in the top-left corner of a large page.
constexpr const char* kCornerGreen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">)"
                                     R"(<rect x="20" y="20" width="40" height="40" fill="#00ff00"/></svg>)";

// The constructor body writes the drawings after the members are built, so the rasterizer is
// created before its folder has any content.
class ClipArtRasterizerTest : public ::testing::Test {
protected:
    ClipArtRasterizerTest() {
        folder_.Write("art/half.svg", kLeftHalfRed);
        folder_.Write("art/wide.svg", kWideBlue);
        folder_.Write("art/corner.svg", kCornerGreen);
    }

    // Returns null when the PNG cannot be decoded, so callers have to check the result with
    // ASSERT_NE before reading pixels. ASSERT cannot be used in here because the function returns
    // a value.
    std::shared_ptr<Texture2D> Rasterize(const std::string& svg, int size, bool trim = false) const {
        std::shared_ptr<Texture2D> picture = Texture2D::Decode(rasterizer_.Rasterize(svg, size, trim), svg);
        EXPECT_NE(picture, nullptr) << svg << " gave no PNG";
        if (picture) {
            EXPECT_EQ(picture->Width(), size);
            EXPECT_EQ(picture->Height(), size);
        }
        return picture;
    }

    // Pixel (x, y) counted from the top-left, as the picture is seen.
    static uint32_t Rgba(const Texture2D& picture, int x, int y) {
        // Texture rows count from the bottom, so in a picture 64 high y 0 reads row 63.
        const platform::Color c = picture.GetPixel(x, picture.Height() - 1 - y);
        // Adding 0.5 rounds to the nearest step, since the cast alone would cut off the fraction:
        // 0.5 becomes 128 and 1.0 becomes 255.
        const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
        return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    }

    // Gives the message of the PackError, or a fixed text that matches none of the expected
    // messages, so an unexpected success fails the comparison too.
    std::string RefusalOf(const std::string& svg, bool trim = false) const {
        try {
            rasterizer_.Rasterize(svg, 32, trim);
        } catch (const PackError& error) {
            return error.what();
        }
        return "no refusal";
    }

    // Must stay above rasterizer_, whose initializer reads this folder's path; members are built
    // in the order they are declared.
    testing::TestFolder folder_;
    ClipArtRasterizer rasterizer_{folder_.Path() / "art"};
};

TEST_F(ClipArtRasterizerTest, FitsThePageIntoTheSquareKeepingItsShapeCentred) {
    const auto half = Rasterize("half.svg", 64);
    ASSERT_NE(half, nullptr);
    // The page maps 100 units to 64 pixels, so the red edge at 50 falls between columns 31 and 32.
    for (const int y : {0, 31, 63}) {
        EXPECT_EQ(Rgba(*half, 0, y), 0xff0000ffu) << y;
        EXPECT_EQ(Rgba(*half, 31, y), 0xff0000ffu) << y;
        // Only alpha is compared, as the colour of a fully clear pixel does not matter.
        EXPECT_EQ(Rgba(*half, 32, y) & 0xff, 0u) << y;
        EXPECT_EQ(Rgba(*half, 63, y) & 0xff, 0u) << y;
    }

    const auto wide = Rasterize("wide.svg", 64);
    ASSERT_NE(wide, nullptr);
    // The 200 by 100 page is scaled by 0.32 to 64 by 32 pixels. That leaves 16 clear rows above
    // and below, with blue from row 16 to row 47.
    for (const int x : {0, 32, 63}) {
        EXPECT_EQ(Rgba(*wide, x, 15) & 0xff, 0u) << x;
        EXPECT_EQ(Rgba(*wide, x, 16), 0x0000ffffu) << x;
        EXPECT_EQ(Rgba(*wide, x, 47), 0x0000ffffu) << x;
        EXPECT_EQ(Rgba(*wide, x, 48) & 0xff, 0u) << x;
    }
}

TEST_F(ClipArtRasterizerTest, TrimFitsTheDrawnPartInsteadOfThePage) {
    // The drawn half is tall: it fills the height and is centred with clear sides.
    const auto half = Rasterize("half.svg", 64, true);
    ASSERT_NE(half, nullptr);
    for (const int y : {1, 32, 62}) EXPECT_EQ(Rgba(*half, 32, y), 0xff0000ffu) << y;
    // The drawn part is half as wide as high, so it takes about 32 columns, from 16 to 47. The
    // probes keep about two pixels away from these edges, where a trimmed picture may be blended
    // or slightly shifted.
    for (const int x : {18, 45}) EXPECT_EQ(Rgba(*half, x, 32), 0xff0000ffu) << x;
    for (const int x : {1, 14, 49, 62}) EXPECT_EQ(Rgba(*half, x, 32) & 0xff, 0u) << x;

    const auto corner = Rasterize("corner.svg", 64, true);
    ASSERT_NE(corner, nullptr);
    // Untrimmed, the square would cover only about pixels 3 to 9 of the 64. Probing both diagonals
    // out to the corners shows that it now fills the picture.
    for (const int at : {2, 32, 61}) {
        EXPECT_EQ(Rgba(*corner, at, at), 0x00ff00ffu) << at;
        EXPECT_EQ(Rgba(*corner, 63 - at, at), 0x00ff00ffu) << at;
    }
}

TEST_F(ClipArtRasterizerTest, RefusesPathsOutsideTheFolderMissingFilesAndBrokenPictures) {
    // This file really exists, so the refusals of paths leading to it cannot come from a missing
    // file.
    folder_.Write("outside.svg", kLeftHalfRed);
    folder_.Write("art/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"");
    // A valid page with nothing on it; its case below asks for trimming, which needs a drawn part
    // to fit.
    folder_.Write("art/empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    // The link's own path stays inside the folder, so only following it shows that the target lies
    // outside.
    fs::create_symlink(folder_.Path() / "outside.svg", folder_.Path() / "art" / "link.svg");
    struct Case {
        std::string svg;
        bool trim;
        const char* error;
    };
    const Case cases[] = {
        {(folder_.Path() / "art" / "half.svg").string(), false, "is absolute"},
        {"../outside.svg", false, "leaves the clip-art folder"},
        {"sub/../../outside.svg", false, "leaves the clip-art folder"},
        {"link.svg", false, "leads out of the clip-art folder"},
        {"", false, "empty"},
        {"missing.svg", false, "does not exist"},
        {"broken.svg", false, "rsvg-convert cannot convert"},
        {"empty.svg", true, "draws nothing"},
    };
    // The streamed text is evaluated only when the check fails, so the second RefusalOf call
    // normally does not run.
    for (const Case& c : cases)
        EXPECT_NE(RefusalOf(c.svg, c.trim).find(c.error), std::string::npos) << c.svg << ": " << RefusalOf(c.svg, c.trim);

    for (const int size : {0, ClipArtRasterizer::kMaxSize + 1}) {
        EXPECT_THROW(rasterizer_.Rasterize("half.svg", size, false), PackError) << size;
    }
}

TEST_F(ClipArtRasterizerTest, AMissingConverterSaysWhatToInstall) {
    // The second argument names the converter program. Creating the object outside the try block
    // shows that the missing program is reported by Rasterize, not by the constructor.
    const ClipArtRasterizer missing(folder_.Path() / "art", "minigames-no-such-converter");
    try {
        missing.Rasterize("half.svg", 32, false);
        ADD_FAILURE() << "converted without a converter";
    } catch (const PackError& error) {
        EXPECT_STREQ(error.what(), "minigames-no-such-converter is not installed: apt-get install librsvg2-bin");
    }
}

}  // namespace
}  // namespace tools
