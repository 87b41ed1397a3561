/*
 * Checks that raw bytes can be written into part of a texture, with a row pitch wider than the
 * block, and that a block which does not fit is logged and changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

TEST(Texture2DRegionTest, ABlockReplacesOnlyItsPixelsAndABlockThatDoesNotFitIsRefused) {
    Texture2D picture("picture", 4, 3);
    // A 2 x 2 block read from rows 3 pixels apart: red, green / blue, white.
    const std::vector<uint8_t> block = {255, 0, 0,   255, 0,   255, 0,   255, 9, 9, 9, 9,  //
                                        0,   0, 255, 255, 255, 255, 255, 255};
    const uint64_t version = picture.ContentVersion();
    // The pitch of 12 bytes is 3 pixels of 4 bytes, so the four 9s are skipped. The last row needs
    // no padding: 12 + 8 = 20 bytes are enough.
    picture.LoadRawTextureRegion(1, 1, 2, 2, block, 12);
    EXPECT_GT(picture.ContentVersion(), version);
    EXPECT_EQ(picture.GetPixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(picture.GetPixel(2, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(picture.GetPixel(1, 2), (Color{0, 0, 1, 1}));
    EXPECT_EQ(picture.GetPixel(2, 2), (Color{1, 1, 1, 1}));
    // Neighbours to the left and right of the block keep the zeros of a new texture.
    EXPECT_EQ(picture.GetPixel(0, 1), (Color{0, 0, 0, 0}));
    EXPECT_EQ(picture.GetPixel(3, 2), (Color{0, 0, 0, 0}));

    LogCapture log;
    const std::vector<uint8_t> before = picture.Pixels();
    picture.LoadRawTextureRegion(3, 1, 2, 2, block, 12);                    // past the right edge
    // Two rows of 8 bytes need 16, and 10 are given.
    picture.LoadRawTextureRegion(0, 0, 2, 2, std::vector<uint8_t>(10), 8);  // too few bytes
    EXPECT_EQ(picture.Pixels(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture2D.LoadRawTextureRegion"));
}

}  // namespace
}  // namespace platform
