#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"
#include "platform/software/FragmentStage.h"
#include "platform/software/PixelRect.h"

namespace platform::software {

// A clipped triangle placed on the target, ready to draw into any tile: vertices snapped to 1/256 pixel,
// integer edge functions with the top-left fill rule, and attribute planes over its barycentrics.
struct ScreenTriangle {
    static constexpr int kSubPixelBits = 8;
    // How far past the viewport's edges vertices may lie before they are clipped.
    static constexpr int kGuardPixels = 4096;
    // u, v, r, g, b, a and 1 (each divided by w in perspective), then depth (linear on screen).
    static constexpr int kAttributes = 8;

    // The pixels it may cover, inside the draw's clip rectangle.
    PixelRect box;
    // The queued command it belongs to.
    uint32_t command = 0;
    bool perspective = false;
    // All corners share `color`: it is not interpolated.
    bool constantColor = false;
    glm::vec4 color{1.0f};
    // Edge i (opposite vertex i) at pixel (px, py) is edgeX * px + edgeY * py + edgeConstant, measured at
    // the pixel's centre; the pixel is inside when every edge reaches its threshold.
    int64_t edgeX[3] = {};
    int64_t edgeY[3] = {};
    int64_t edgeConstant[3] = {};
    int64_t threshold[3] = {};
    float inverseArea = 0.0f;
    // attribute = base + second * l1 + third * l2 with l1, l2 the barycentrics of vertices 1 and 2;
    // one pixel to the right adds stepX.
    float base[kAttributes] = {};
    float toSecond[kAttributes] = {};
    float toThird[kAttributes] = {};
    float stepX[kAttributes] = {};

    // The guard band for a viewport, in NDC units (1 = the viewport's edge).
    static glm::vec2 GuardBand(const PixelRect& viewport);

    // False when the triangle has no area, is culled, or covers no pixel of the area's clip rectangle.
    // The vertices must be finite, inside the guard band and in front of the camera (after ClipTriangle).
    static bool Setup(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const DrawArea& area, CullMode cull,
                      ScreenTriangle& out);

    // Runs the fragment stage over the covered pixels inside `tile` (at most FragmentSpan::kMaxPixels wide).
    void Draw(const FragmentStage& stage, const PixelRect& tile) const;

private:
    // Fills the span's inputs for the pixels of row y from column x0 that pass the depth test.
    void Interpolate(const FragmentStage& stage, int y, int x0, int count, float l1, float l2, FragmentSpan& span) const;
};

}  // namespace platform::software
