/*
 * Checks textures that can be drawn into, on a running engine: the pool that lends temporaries by
 * size, depth and format, the checks on construction, and ReadPixels, which copies from whichever
 * texture is active. The copy tests fill the source with FillCoordinates, so a pixel found in the
 * target tells which source pixel it came from. A request or copy that is refused shows up in the
 * log the fixture collects, and the tests count or search its entries.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/RenderTexturePool.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class RenderingRenderTextureTest : public testing::EngineTest {
protected:
    // A picture whose pixel (x, y) has red x/255 and green y/255.
    static void FillCoordinates(Texture2D& texture) {
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = 0; x < texture.Width(); ++x) texture.SetPixel(x, y, Color(x / 255.0f, y / 255.0f, 0.0f, 1.0f));
        }
    }
    // Undoes FillCoordinates. Rounding to nearest matters, as a value stored a little low would
    // otherwise truncate to the coordinate below. It works for coordinates up to 255, where the
    // channel reaches 1.
    static glm::ivec2 CoordinatesAt(const Texture2D& texture, int x, int y) {
        const Color c = texture.GetPixel(x, y);
        return {static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f))};
    }
};

TEST_F(RenderingRenderTextureTest, TemporariesAreReusedBySizeAndDroppedWhenIdle) {
    auto first = RenderTexture::GetTemporary(32, 16, 24);
    auto second = RenderTexture::GetTemporary(32, 16, 24);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "both in use";
    RenderTexture::ReleaseTemporary(first);
    // From here the first texture is in use again. The depth 0 request below makes a third one
    // that is not released, so it must survive the idle count further down.
    EXPECT_EQ(RenderTexture::GetTemporary(32, 16, 24), first) << "handed out again";
    EXPECT_NE(RenderTexture::GetTemporary(32, 16, 0), first) << "another depth is another texture";

    // The first call is valid and leaves the texture idle; the second finds it already returned,
    // and the next hands over a texture the pool did not lend. That makes two errors.
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(4, 4));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "released twice, and never a temporary";

    const size_t before = engine().Rendering().Temporaries().Count();
    // One frame past the idle limit. The second texture and the depth 0 one are still on loan, so
    // the count falls by one and not by three.
    Step(static_cast<int>(RenderTexturePool::kIdleFrames) + 1);
    EXPECT_EQ(engine().Rendering().Temporaries().Count(), before - 1) << "only the idle one is dropped";
    // A zero size gives null here, while the constructor throws for it.
    EXPECT_EQ(RenderTexture::GetTemporary(0, 16), nullptr);
}

TEST_F(RenderingRenderTextureTest, TemporariesComeInTheAskedFormatWithTheDefaultSampling) {
    auto colour = RenderTexture::GetTemporary(8, 8);
    auto mask = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8);
    ASSERT_TRUE(colour && mask);
    EXPECT_EQ(colour->Format(), RenderTextureFormat::Default);
    EXPECT_EQ(mask->Format(), RenderTextureFormat::R8);
    // Changed while on loan, so that the checks after the next hand-out can tell a reset from
    // values that were left alone.
    mask->filterMode = FilterMode::Point;
    mask->wrapMode = TextureWrapMode::Repeat;
    RenderTexture::ReleaseTemporary(colour);
    RenderTexture::ReleaseTemporary(mask);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::R8), mask) << "the one of that format";
    EXPECT_EQ(mask->filterMode, FilterMode::Bilinear) << "as a new one would be";
    EXPECT_EQ(mask->wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), colour);
}

TEST_F(RenderingRenderTextureTest, SizesAndDepthAreChecked) {
    EXPECT_THROW(RenderTexture(0, 4), std::invalid_argument);
    EXPECT_THROW(RenderTexture(4, 4, -1), std::invalid_argument);
    RenderTexture texture(4, 2, 16);
    EXPECT_TRUE(texture.HasDepthBuffer());
    // Constructing does not create the texture; Create does, and Release takes it back to that
    // state.
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Create());
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
}

TEST_F(RenderingRenderTextureTest, ReadPixelsCopiesFromTheActiveTargetAndCutsToBothPictures) {
    auto source = std::make_shared<RenderTexture>(8, 6);
    FillCoordinates(*source);
    RenderTexture::SetActive(source);
    Texture2D copy("copy", 4, 4);
    const uint64_t version = copy.ContentVersion();
    // Source x 2..4 and y 1..2 land on x 1..3 and y 1..2 of the copy, so its pixel (3, 2) holds
    // source pixel (4, 2).
    copy.ReadPixels(Rect(2, 1, 3, 2), 1, 1);
    EXPECT_GT(copy.ContentVersion(), version);
    EXPECT_EQ(CoordinatesAt(copy, 1, 1), glm::ivec2(2, 1));
    EXPECT_EQ(CoordinatesAt(copy, 3, 2), glm::ivec2(4, 2));
    EXPECT_EQ(copy.GetPixel(0, 0), Color(0.0f)) << "outside the destination rectangle";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    copy.ReadPixels(Rect(6, 4, 4, 4), 2, 2);  // runs past the source's top-right and the copy's
    // From (6, 4) the 8 x 6 source has 2 x 2 pixels left, and from (2, 2) so has the 4 x 4 copy.
    // Those four are copied and a warning tells of the rest.
    EXPECT_EQ(CoordinatesAt(copy, 2, 2), glm::ivec2(6, 4));
    EXPECT_EQ(CoordinatesAt(copy, 3, 3), glm::ivec2(7, 5));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is left out"));

    copy.ReadPixels(Rect(0, 0, NAN, 2), 0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a rectangle of pixels"));

    RestartEngine();
    EXPECT_EQ(RenderTexture::Active(), nullptr) << "the active target ends with its engine";
}

TEST_F(RenderingRenderTextureTest, ReadPixelsWithinOneTextureMovesOverlappingRowsIntact) {
    auto texture = std::make_shared<RenderTexture>(4, 6);
    FillCoordinates(*texture);
    RenderTexture::SetActive(texture);
    // Rows 2 and 3 are both read and written. Copying upwards from row 0 would overwrite row 2
    // before it is read, and row 4 would then show 0 instead of 2.
    texture->ReadPixels(Rect(0, 0, 4, 4), 0, 2);  // every row up by two
    for (int y = 2; y < 6; ++y) EXPECT_EQ(CoordinatesAt(*texture, 1, y), glm::ivec2(1, y - 2)) << y;
}

TEST_F(RenderingRenderTextureTest, RawDataOfTheWrongLengthIsRefused) {
    Texture2D texture("t", 2, 2);
    // Three bytes for each of the four pixels. The data is refused as a whole, so the pixels stay
    // as they were.
    const std::vector<uint8_t> bytes(12, 255);
    texture.LoadRawTextureData(bytes);
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "12 bytes given"));
}

}  // namespace
}  // namespace platform
