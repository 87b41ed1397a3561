/*
 * Turns a stored set of paint tiles into the bytes of two picture files; writing them to disk is
 * left to the caller. Both encoders first flatten the tiles into one RGBA buffer. The JPEG takes
 * that buffer as it is, while the thumbnail shrinks it by averaging blocks of pixels, with the
 * outline blended in pixel by pixel through OutlinedPage. The encoders are const and work in local
 * buffers.
 */
#include "games/coloringbook/canvas/PageSnapshot.h"

#include <algorithm>

#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

// The page's pixel under (x, y) of the page with the outline over it.
struct OutlinedPage {
    // Only borrowed, so the flattened pixels have to outlive this view.
    const std::vector<uint8_t>& paint;
    int width;
    int height;
    const platform::Texture2D* outline;

    void AddPixel(int x, int y, uint32_t sum[3]) const {
        const uint8_t* p = paint.data() + (static_cast<size_t>(y) * width + x) * 4;
        uint32_t rgb[3] = {p[0], p[1], p[2]};
        if (outline) {
            // The outline may differ in size from the page, so the nearest lower pixel is taken: x
            // = 500 on a page 1000 wide reads column 1000 of an outline 2000 wide. The 64-bit
            // product avoids overflow.
            const int ox = static_cast<int>(static_cast<int64_t>(x) * outline->Width() / width);
            const int oy = static_cast<int>(static_cast<int64_t>(y) * outline->Height() / height);
            const uint8_t* o = outline->Pixels().data() + (static_cast<size_t>(oy) * outline->Width() + ox) * 4;
            // Adding 127 rounds the division: paint 200 under black at alpha 128 gives (200 * 127
            // + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c) rgb[c] = (rgb[c] * (255u - o[3]) + o[c] * o[3] + 127u) / 255u;
        }
        for (int c = 0; c < 3; ++c) sum[c] += rgb[c];
    }
};

}  // namespace

std::filesystem::path PageSnapshot::JpegPathOf(const std::filesystem::path& persistentData, const std::string& pageId) {
    return persistentData / "Saves" / (pageId + ".jpg");
}

std::filesystem::path PageSnapshot::ThumbnailPathOf(const std::filesystem::path& persistentData, const std::string& pageId) {
    return persistentData / "icons" / (pageId + ".png");
}

std::string PageSnapshot::EncodeJpeg() const {
    platform::Texture2D picture("page snapshot", width, height);
    picture.LoadRawTextureData(FlattenTiles(tiles, width, height));
    return picture.EncodeToJPG(kJpegQuality);
}

std::string PageSnapshot::EncodeThumbnail() const {
    const std::vector<uint8_t> paint = FlattenTiles(tiles, width, height);
    const OutlinedPage page{paint, width, height, outline.get()};
    // The smaller ratio makes both sides fit. A 1000 x 1000 page gets 0.33, so it becomes 330 x
    // 330 with a 55-pixel margin at the left and none at the bottom.
    const float scale = std::min(static_cast<float>(kThumbnailWidth) / width, static_cast<float>(kThumbnailHeight) / height);
    // At least one pixel per side, or a very narrow page would lead to a division by zero below.
    const int fittedWidth = std::clamp(static_cast<int>(width * scale + 0.5f), 1, kThumbnailWidth);
    const int fittedHeight = std::clamp(static_cast<int>(height * scale + 0.5f), 1, kThumbnailHeight);
    const int left = (kThumbnailWidth - fittedWidth) / 2;
    const int bottom = (kThumbnailHeight - fittedHeight) / 2;

    // Filling with 255 gives white margins and full alpha; the loop below writes only the three
    // colour bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(kThumbnailWidth) * kThumbnailHeight * 4, 255);
    for (int ty = 0; ty < fittedHeight; ++ty) {
        const int y0 = static_cast<int>(static_cast<int64_t>(ty) * height / fittedHeight);
        // Each block covers at least one page row, even when the page is enlarged: with 110 rows
        // drawn as 330, ty = 1 gives y0 = 0 and y1 = 1. This also keeps count above zero.
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(ty + 1) * height / fittedHeight));
        for (int tx = 0; tx < fittedWidth; ++tx) {
            const int x0 = static_cast<int>(static_cast<int64_t>(tx) * width / fittedWidth);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(tx + 1) * width / fittedWidth));
            uint32_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) page.AddPixel(x, y, sum);
            }
            const auto count = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            uint8_t* out = rgba.data() + (static_cast<size_t>(ty + bottom) * kThumbnailWidth + tx + left) * 4;
            // Adding half the count rounds the mean to the nearest value instead of down.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    platform::Texture2D picture("page thumbnail", kThumbnailWidth, kThumbnailHeight);
    picture.LoadRawTextureData(rgba);
    return picture.EncodeToPNG();
}

}  // namespace games::coloringbook
