/*
 * Fills a page-sized table of region ids from a picture, or leaves it empty, which At and Row
 * treat as one region covering the page.
 */
#include "games/coloringbook/canvas/RegionMap.h"

#include "platform/assets/Texture2D.h"

namespace games::coloringbook {

RegionMap::RegionMap(int width, int height) : width_(width), height_(height) {}

RegionMap::RegionMap(int width, int height, const platform::Texture2D& picture)
    : width_(width), height_(height), regions_(static_cast<size_t>(width) * height) {
    const std::vector<uint8_t>& pixels = picture.Pixels();
    for (int y = 0; y < height; ++y) {
        // Dividing rounds down, so the result stays below Height(): on a page 50 high, row 10
        // reads row 20 of a picture 100 high. The 64-bit product cannot overflow int.
        const int sourceY = static_cast<int>(static_cast<int64_t>(y) * picture.Height() / height);
        for (int x = 0; x < width; ++x) {
            const int sourceX = static_cast<int>(static_cast<int64_t>(x) * picture.Width() / width);
            const uint8_t* p = pixels.data() + (static_cast<size_t>(sourceY) * picture.Width() + sourceX) * 4;
            regions_[static_cast<size_t>(y) * width + x] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
    }
}

}  // namespace games::coloringbook
