/*
 * Checks how pictures are decoded, encoded and edited pixel by pixel. PNG round trips must match
 * byte for byte, JPEG only within a tolerance, and bytes that can't be decoded give null instead
 * of an exception. Row 0 is the bottom of the picture throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/assets/Texture2D.h"
#include "platform/util/EngineLog.h"

namespace platform::testing {
namespace {

// A 1x2 PNG made outside the engine: the top row opaque red, the bottom row half-transparent blue.
constexpr char kRedOverBluePng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x06\x00\x00"
    "\x00\x99\x81\xb6\x27\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c\xff\x1b\x00\x11\x79\x03"
    "\x7e\xda\x0f\x18\xc8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

void ExpectColor(Color actual, Color expected, float tolerance = 0.0f) {
    for (int channel = 0; channel < 4; ++channel) EXPECT_NEAR(actual[channel], expected[channel], tolerance) << "channel " << channel;
}

TEST(ContentTexture2D, DecodesPngWithTheLowerLeftPixelFirst) {
    // The length is passed because the data holds zero bytes; the 1 taken off is the literal's own
    // terminator.
    const auto texture = Texture2D::Decode(std::string_view(kRedOverBluePng, sizeof kRedOverBluePng - 1), "pair");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "pair");
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 2);
    ExpectColor(texture->GetPixel(0, 0), {0, 0, 1, 128 / 255.0f});
    ExpectColor(texture->GetPixel(0, 1), {1, 0, 0, 1});
    // Four bytes per pixel in red, green, blue, alpha order, with the bottom row first.
    EXPECT_EQ(texture->Pixels(), (std::vector<uint8_t>{0, 0, 255, 128, 255, 0, 0, 255}));
}

TEST(ContentTexture2D, EncodesPngThatDecodesToTheSamePixels) {
    Texture2D texture("grid", 3, 2);
    for (int y = 0; y < 2; ++y) {
        // Alpha runs from 1/6 at (0, 0) to 6/6 at (2, 1), so no two pixels are alike and a swapped
        // row or column would show.
        for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, {x / 2.0f, y * 1.0f, 0.2f, (1 + x + 3 * y) / 6.0f});
    }
    const auto decoded = Texture2D::Decode(texture.EncodeToPNG(), "again");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->Pixels(), texture.Pixels());
}

TEST(ContentTexture2D, EncodesJpegThatDecodesCloseToTheColour) {
    Texture2D texture("flat", 16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) texture.SetPixel(x, y, {0.8f, 0.4f, 0.2f, 1.0f});
    }
    const std::string jpeg = texture.EncodeToJPG(95);
    ASSERT_TRUE(jpeg.starts_with("\xFF\xD8\xFF"));
    const auto decoded = Texture2D::Decode(jpeg, "flat");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Width(), 16);
    // JPEG is lossy, so each channel may be off by 0.03, between 7 and 8 steps of 255.
    ExpectColor(decoded->GetPixel(7, 3), {0.8f, 0.4f, 0.2f, 1.0f}, 0.03f);
}

TEST(ContentTexture2D, DecodeRefusesWhatIsNotAPngOrJpeg) {
    const std::string png(kRedOverBluePng, sizeof kRedOverBluePng - 1);
    std::string hugeHeader = png;
    // The width sits at offset 16, after the 8 byte signature and the chunk's 4 byte length and 4
    // byte type. The explicit 4 keeps the zero bytes.
    hugeHeader.replace(16, 4, std::string("\x00\x01\x00\x00", 4));  // a width of 65536
    const std::string bmp = "BM" + std::string(60, '\0');
    for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, 40), hugeHeader, bmp}) {
        EXPECT_EQ(Texture2D::Decode(bytes, "bad"), nullptr);
    }
}

TEST(ContentTexture2D, GuardsSizesAndCoordinates) {
    EXPECT_THROW(Texture2D("none", 0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D("huge", Texture2D::kMaxSize + 1, 1), std::invalid_argument);

    LogCapture log;
    Texture2D texture("dot", 2, 2);
    texture.SetPixel(1, 1, {2.0f, -1.0f, 0.5f, 1.0f});
    // Channels are clamped to 0 to 1 and stored as bytes: 0.5 * 255 = 127.5 is kept as 128.
    ExpectColor(texture.GetPixel(1, 1), {1.0f, 0.0f, 128 / 255.0f, 1.0f});
    ExpectColor(texture.GetPixel(5, 9), texture.GetPixel(1, 1));  // clamped to the edge
    texture.SetPixel(2, 0, {1, 1, 1, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(2, 0) lies outside the 2x2 picture 'dot'"));
    // A read at (2, 0) would be clamped to this pixel. It is still empty, so a write outside the
    // picture is dropped, not clamped.
    ExpectColor(texture.GetPixel(1, 0), {0, 0, 0, 0});
}

}  // namespace
}  // namespace platform::testing
