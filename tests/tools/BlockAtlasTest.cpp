/*
 * Checks the block pictures made by the content packer: the atlas of eight tiles a side and the
 * icon built from two of its tiles. The atlas is drawn at two sizes and compared pixel by pixel.
 * The icon is drawn from a small hand-painted atlas, so that each face can be told by its colour.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Texture2D.h"
#include "tools/content-packer/BlockAtlas.h"
#include "tools/content-packer/BlockIcon.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

using platform::Color;

TEST(BlockAtlasTest, DrawsTheSameBytesEveryTimeInTexelsOfTheTileSize) {
    const std::shared_ptr<platform::Texture2D> atlas = BlockAtlas::Draw(32);
    ASSERT_EQ(atlas->Width(), 8 * 32);
    EXPECT_EQ(atlas->EncodeToPNG(), BlockAtlas::Draw(32)->EncodeToPNG());
    // A texel is two by two pixels at 32 pixels a tile: the smaller atlas holds the same picture.
    const std::shared_ptr<platform::Texture2D> small = BlockAtlas::Draw(16);
    // Halving the coordinates finds the same texel in the smaller atlas: (37, 200) matches (18,
    // 100).
    for (const auto [x, y] : {std::pair{0, 255}, std::pair{37, 200}, std::pair{130, 90}}) {
        EXPECT_EQ(atlas->GetPixel(x, y), small->GetPixel(x / 2, y / 2)) << x << ", " << y;
    }
    for (const int refused : {0, 20, 512}) EXPECT_THROW(BlockAtlas::Draw(refused), PackError) << refused;
}

TEST(BlockIconTest, ShowsTheTopTileAboveTheShadedSideTileOnATransparentSquare) {
    // Tile (0, 7) white on top, tile (1, 7) white on the sides.
    auto atlas = std::make_shared<platform::Texture2D>("atlas", 8 * 16, 8 * 16);
    for (int y = 7 * 16; y < 8 * 16; ++y) {
        // Rows 112 to 127 are tile row 7. The side tile is pure blue, so its shading shows in blue
        // alone and red stays 0.
        for (int x = 0; x < 2 * 16; ++x) atlas->SetPixel(x, y, x < 16 ? Color(1.0f) : Color(0.0f, 0.0f, 1.0f, 1.0f));
    }
    const std::shared_ptr<platform::Texture2D> icon = BlockIcon::Draw(*atlas, {0, 7}, {1, 7}, 64);
    EXPECT_EQ(icon->GetPixel(0, 63).a, 0.0f) << "a corner is empty";
    // Rows count from the bottom, so y 44 lies in the upper part of the icon.
    EXPECT_EQ(icon->GetPixel(32, 44), Color(1.0f)) << "the top face, from above";
    // This point and the next lie 12 pixels to either side of the middle column, one on each side
    // face.
    const Color left = icon->GetPixel(20, 20);
    const Color right = icon->GetPixel(44, 20);
    EXPECT_EQ(left.r, 0.0f);
    EXPECT_GT(left.b, right.b) << "the two sides are shaded apart";
    EXPECT_GT(right.b, 0.5f);
    // Tile columns run from 0 to 7, so column 8 is outside the atlas.
    EXPECT_THROW(BlockIcon::Draw(*atlas, {8, 0}, {0, 0}, 64), PackError);
}

}  // namespace
}  // namespace tools
