/*
 * Keeps a target's colour and depth in two row-by-row arrays and clears, fills, copies or swaps
 * them. Clears work out a rectangle from the optional raster state and hand it to the fills, which
 * cut it to the target. A fill of the whole depth buffer can be owed instead of made; reading the
 * depth or filling part of it settles that debt first, so fills take effect in the order they were
 * asked for.
 */
#include "platform/software/FrameTarget.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

bool ValidSize(int width, int height, const char* caller) {
    if (width >= 0 && height >= 0 && width <= FrameTarget::kMaxSize && height <= FrameTarget::kMaxSize) return true;
    EngineLog::Error(std::string(caller) + ": the size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 0.." +
                     std::to_string(FrameTarget::kMaxSize) + "; refused");
    return false;
}

}  // namespace

FrameTarget::FrameTarget(int width, int height) {
    // A refused size leaves both sides at 0 and the buffers empty.
    if (ValidSize(width, height, "FrameTarget")) Resize(width, height);
}

void FrameTarget::Resize(int width, int height) {
    if (!ValidSize(width, height, "FrameTarget.Resize")) return;
    width_ = width;
    height_ = height;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Only elements added by growth get a value: 0 for colour, 1 for depth. Old ones keep their
    // place in the array, not on screen: going from 4x2 to 2x4 changes no element, and pixel (0,
    // 1) then shows what was at (2, 0). An owed depth fill survives and will cover the new size.
    color_.resize(pixels * 4);
    depth_.resize(pixels, 1.0f);
}

PixelRect FrameTarget::ClearArea(const RasterState* viewportOnly, const char* caller) const {
    if (viewportOnly == nullptr) return {0, 0, width_, height_};
    const std::optional<DrawArea> area = DrawArea::Of(*viewportOnly, width_, height_, caller);
    // Without a valid area the empty rectangle makes the fill return early.
    return area ? area->clip : PixelRect{};
}

void FrameTarget::ClearColor(Color color, const RasterState* viewportOnly) {
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    FillColor(ClearArea(viewportOnly, "FrameTarget.ClearColor"), rgba);
}

void FrameTarget::ClearDepth(float depth, const RasterState* viewportOnly) {
    FillDepth(ClearArea(viewportOnly, "FrameTarget.ClearDepth"), depth);
}

void FrameTarget::FillColor(const PixelRect& rect, const uint8_t rgba[4]) {
    const PixelRect area = rect.Intersect({0, 0, width_, height_});
    if (area.Empty()) return;
    // As one word per pixel, so the rows fill in wide stores.
    uint32_t word;
    // Copying the bytes keeps the order R, G, B, A in memory on any byte order.
    std::memcpy(&word, rgba, 4);
    for (int y = area.y0; y < area.y1; ++y) {
        uint8_t* row = color_.data() + ColorIndex(area.x0, y);
        for (int x = 0; x < area.x1 - area.x0; ++x) std::memcpy(row + static_cast<size_t>(x) * 4, &word, 4);
    }
}

void FrameTarget::FillDepth(const PixelRect& rect, float depth) {
    // An owed fill made later would wipe out this one: with 1 owed and a rectangle filled with
    // 0.5, the next DepthData call would set it all to 1.
    SettleDepth();
    FillDepthNow(rect, depth);
}

void FrameTarget::SettleDepth() const {
    // The debt is cleared as its value is taken, and FillDepthNow is called because FillDepth
    // would come back here.
    if (owedDepth_) FillDepthNow({0, 0, width_, height_}, *std::exchange(owedDepth_, std::nullopt));
}

void FrameTarget::FillDepthNow(const PixelRect& rect, float depth) const {
    const PixelRect area = rect.Intersect({0, 0, width_, height_});
    if (area.Empty()) return;
    // Clamping alone lets NaN through, and a stored NaN would fail every Less and LessEqual test.
    // So NaN counts as far, 5 becomes 1 and -2 becomes 0.
    const float value = std::isnan(depth) ? 1.0f : std::clamp(depth, 0.0f, 1.0f);
    for (int y = area.y0; y < area.y1; ++y) {
        float* row = depth_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        std::fill(row + area.x0, row + area.x1, value);
    }
}

bool FrameTarget::SameSize(const Texture2D& texture, const char* caller) const {
    if (texture.Width() == width_ && texture.Height() == height_) return true;
    EngineLog::Error(std::string("FrameTarget.") + caller + ": the texture '" + texture.Name() + "' is " + std::to_string(texture.Width()) +
                     "x" + std::to_string(texture.Height()) + ", the target " + std::to_string(width_) + "x" + std::to_string(height_) +
                     "; refused");
    return false;
}

void FrameTarget::CopyTo(Texture2D& texture) const {
    if (SameSize(texture, "CopyTo")) texture.LoadRawTextureData(color_);
}

void FrameTarget::SwapInto(Texture2D& texture) {
    // The target goes on using its own width and height with the pixels it gets back, hence the
    // need for equal sizes. Depth stays as it was.
    if (SameSize(texture, "SwapInto")) texture.SwapRawTextureData(color_);
}

void FrameTarget::ReadColor(const PixelRect& rect, uint8_t* rgba) const {
    // Checked only where asserts are compiled in, so callers must pass a non-empty rectangle
    // inside the target.
    assert(Holds(rect));
    const size_t rowBytes = static_cast<size_t>(rect.x1 - rect.x0) * 4;
    // The picture has no gaps between rows: columns 2 to 5 (exclusive) take 12 bytes per row,
    // while the source moves on by the target's full width.
    for (int y = rect.y0; y < rect.y1; ++y, rgba += rowBytes) std::memcpy(rgba, color_.data() + ColorIndex(rect.x0, y), rowBytes);
}

void FrameTarget::WriteColor(const PixelRect& rect, const uint8_t* rgba) {
    assert(Holds(rect));
    const size_t rowBytes = static_cast<size_t>(rect.x1 - rect.x0) * 4;
    for (int y = rect.y0; y < rect.y1; ++y, rgba += rowBytes) std::memcpy(color_.data() + ColorIndex(rect.x0, y), rgba, rowBytes);
}

bool FrameTarget::Holds(const PixelRect& rect) const {
    // The upper bounds are exclusive, so x1 may equal the width.
    return !rect.Empty() && rect.x0 >= 0 && rect.y0 >= 0 && rect.x1 <= width_ && rect.y1 <= height_;
}

size_t FrameTarget::ColorIndex(int x, int y) const {
    // Index of the pixel's red byte: at width 10, pixel (3, 2) gives (20 + 3) * 4 = 92. The casts
    // come first so the product is not computed in int.
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

void FrameTarget::KeepRedOnly() {
    for (size_t i = 0; i < color_.size(); i += 4) {
        color_[i + 1] = 0;
        color_[i + 2] = 0;
        color_[i + 3] = 255;
    }
}

}  // namespace platform::software
