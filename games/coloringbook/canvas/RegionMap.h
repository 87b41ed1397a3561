#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// Which region of the page each pixel belongs to, read from a region picture in which every area
// between the outlines has a colour of its own: a pixel's region is its RGB value. Without a picture
// the whole page is one region.
class RegionMap {
public:
    static constexpr uint32_t kWholePage = 0;

    // One region over the whole page.
    RegionMap(int width, int height);
    // The picture scaled to the page (nearest pixel).
    RegionMap(int width, int height, const platform::Texture2D& picture);

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t At(int x, int y) const { return regions_.empty() ? kWholePage : regions_[static_cast<size_t>(y) * width_ + x]; }
    // Row `y` of region ids, or null when the whole page is one region.
    const uint32_t* Row(int y) const { return regions_.empty() ? nullptr : regions_.data() + static_cast<size_t>(y) * width_; }

private:
    int width_;
    int height_;
    std::vector<uint32_t> regions_;
};

}  // namespace games::coloringbook
