#include "tools/content-packer/LineArt.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/assets/Texture2D.h"

namespace tools {
namespace {

using platform::Texture2D;

// How dark the pixel looks over white: 0 white .. 1 black. By its brightest channel, not its
// luminance, so a strong red or blue fill is no line.
float Darkness(const uint8_t* rgba) {
    const float alpha = rgba[3] / 255.0f;
    const float value = std::max({rgba[0], rgba[1], rgba[2]}) / 255.0f;
    return alpha * (1.0f - value);
}

// Calls visit(n) for each of the four pixels beside pixel i that lie on the picture.
template <class Visit>
void ForEachNeighbour(size_t i, int width, int height, Visit visit) {
    const int x = static_cast<int>(i % width);
    const int y = static_cast<int>(i / width);
    if (x > 0) visit(i - 1);
    if (x + 1 < width) visit(i + 1);
    if (y > 0) visit(i - width);
    if (y + 1 < height) visit(i + width);
}

constexpr int32_t kLine = -1;
constexpr int32_t kUnset = 0;

// Flood fills the areas between the line pixels (4-connected), numbering them from 1; areas smaller
// than kMinRegionPixels become line pixels.
std::vector<int32_t> NumberAreas(const std::vector<bool>& line, int width, int height) {
    std::vector<int32_t> labels(line.size(), kUnset);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i]) labels[i] = kLine;
    }
    int32_t next = 1;
    std::vector<size_t> area;
    for (size_t seed = 0; seed < labels.size(); ++seed) {
        if (labels[seed] != kUnset) continue;
        area.clear();
        area.push_back(seed);
        labels[seed] = next;
        for (size_t k = 0; k < area.size(); ++k) {
            ForEachNeighbour(area[k], width, height, [&](size_t n) {
                if (labels[n] != kUnset) return;
                labels[n] = next;
                area.push_back(n);
            });
        }
        if (area.size() < static_cast<size_t>(LineArt::kMinRegionPixels)) {
            for (size_t i : area) labels[i] = kLine;
        } else {
            ++next;
        }
    }
    return labels;
}

// Gives every line pixel the region of the nearest numbered pixel (breadth first from all regions).
void SpreadIntoLines(std::vector<int32_t>& labels, int width, int height) {
    std::deque<size_t> frontier;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] > 0) frontier.push_back(i);
    }
    while (!frontier.empty()) {
        const size_t i = frontier.front();
        frontier.pop_front();
        ForEachNeighbour(i, width, height, [&](size_t n) {
            if (labels[n] != kLine) return;
            labels[n] = labels[i];
            frontier.push_back(n);
        });
    }
}

}  // namespace

std::shared_ptr<Texture2D> LineArt::Outline(const Texture2D& drawing) {
    std::vector<uint8_t> rgba(drawing.Pixels().size(), 0);
    const std::vector<uint8_t>& pixels = drawing.Pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Full black from the line threshold on, fading out over the lighter edge below it.
        const float alpha = std::clamp((Darkness(&pixels[i]) - (kLineDarkness - 0.25f)) / 0.25f, 0.0f, 1.0f);
        rgba[i + 3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    }
    auto outline = std::make_shared<Texture2D>("outline", drawing.Width(), drawing.Height());
    outline->LoadRawTextureData(rgba);
    return outline;
}

std::shared_ptr<Texture2D> LineArt::Regions(const Texture2D& drawing) {
    const int width = drawing.Width();
    const int height = drawing.Height();
    const std::vector<uint8_t>& pixels = drawing.Pixels();
    std::vector<bool> line(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < line.size(); ++i) line[i] = Darkness(&pixels[i * 4]) >= kLineDarkness;
    std::vector<int32_t> labels = NumberAreas(line, width, height);
    SpreadIntoLines(labels, width, height);

    std::vector<uint8_t> rgba(pixels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // A drawing of nothing but lines is one region.
        const auto region = static_cast<uint32_t>(std::max(labels[i], 1));
        rgba[i * 4] = static_cast<uint8_t>(region >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(region >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(region);
        rgba[i * 4 + 3] = 255;
    }
    auto regions = std::make_shared<Texture2D>("regions", width, height);
    regions->LoadRawTextureData(rgba);
    return regions;
}

std::shared_ptr<Texture2D> LineArt::OnPage(const Texture2D& drawing, int width) {
    const int height = drawing.Height();
    const int left = (width - drawing.Width()) / 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    const std::vector<uint8_t>& pixels = drawing.Pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < drawing.Width(); ++x) {
            const int px = x + left;
            if (px < 0 || px >= width) continue;
            const uint8_t* from = &pixels[(static_cast<size_t>(y) * drawing.Width() + x) * 4];
            uint8_t* to = &rgba[(static_cast<size_t>(y) * width + px) * 4];
            // Over white.
            for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * from[3] + 255 * (255 - from[3]) + 127) / 255);
        }
    }
    auto page = std::make_shared<Texture2D>("page", width, height);
    page->LoadRawTextureData(rgba);
    return page;
}

}  // namespace tools
