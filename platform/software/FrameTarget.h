#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/software/PixelRect.h"

namespace platform::software {

// Colour (RGBA8, rows bottom to top, like Texture2D) and depth (float, 1 = far) of one render target.
// A side of 0 makes an empty target that draws nothing.
class FrameTarget {
public:
    static constexpr int kMaxSize = Texture2D::kMaxSize;

    // Transparent black at the far depth. A side outside 0..kMaxSize is refused with a log line and
    // gives an empty target.
    FrameTarget(int width, int height);

    // Keeps capacity; contents undefined after. A side outside 0..kMaxSize is refused with a log
    // line and keeps the old size.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Clears at once the whole target, or only the state's viewport (cut by its scissor). Draws
    // queued on a Rasterizer land later; use Rasterizer::ClearColor to clear in order with them.
    void ClearColor(Color color, const RasterState* viewportOnly = nullptr);
    void ClearDepth(float depth = 1.0f, const RasterState* viewportOnly = nullptr);
    // Fill the part of a rectangle that lies inside the target.
    void FillColor(const PixelRect& rect, const uint8_t rgba[4]);
    void FillDepth(const PixelRect& rect, float depth);

    // Width * Height * 4 bytes.
    uint8_t* ColorData() { return color_.data(); }
    const uint8_t* ColorData() const { return color_.data(); }
    // Width * Height floats.
    float* DepthData() {
        SettleDepth();
        return depth_.data();
    }
    const float* DepthData() const {
        SettleDepth();
        return depth_.data();
    }

    // The buffer as it is, an owed fill not made: for the rasterizer, which makes it in order with its draws.
    float* UnsettledDepthData() { return depth_.data(); }

    // A fill of the whole depth buffer, put off until the buffer is next used (a frame of draws that
    // never look at depth does without it). A later owed fill replaces an earlier one.
    void OweDepthFill(float depth) { owedDepth_ = depth; }
    // The owed fill, now the caller's to make.
    std::optional<float> TakeOwedDepthFill() { return std::exchange(owedDepth_, std::nullopt); }

    // Sizes must match, else refused with a log line.
    void CopyTo(Texture2D& texture) const;
    // The same by exchanging the colour with the texture's pixels: the colour is undefined after.
    void SwapInto(Texture2D& texture);
    // The colour of a rectangle inside the target, row by row, into or out of a picture of exactly its
    // size (RGBA, rows bottom to top).
    void ReadColor(const PixelRect& rect, uint8_t* rgba) const;
    void WriteColor(const PixelRect& rect, const uint8_t* rgba);
    // Green and blue to 0 and alpha to 1 everywhere: what an R8 texture keeps.
    void KeepRedOnly();

private:
    // The rectangle a clear covers; empty (after a log line) for a malformed state.
    PixelRect ClearArea(const RasterState* viewportOnly, const char* caller) const;
    // Not empty and inside the target.
    bool Holds(const PixelRect& rect) const;
    // Else a log line from the caller.
    bool SameSize(const Texture2D& texture, const char* caller) const;
    size_t ColorIndex(int x, int y) const;
    void SettleDepth() const;
    void FillDepthNow(const PixelRect& rect, float depth) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> color_;
    // Filled lazily, also through const access.
    mutable std::vector<float> depth_;
    mutable std::optional<float> owedDepth_;
};

}  // namespace platform::software
