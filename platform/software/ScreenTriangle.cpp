#include "platform/software/ScreenTriangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/rendering/shading/ColorBytes.h"

namespace platform::software {
namespace {

constexpr int64_t kOne = int64_t{1} << ScreenTriangle::kSubPixelBits;
constexpr int64_t kHalf = kOne / 2;
// No vertex lies this far from the target (in pixels), so edge products stay far inside int64.
constexpr double kLimit = 1 << 20;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Clamps a 64-bit pixel coordinate into the int range of a rectangle.
int ClampToInt(int64_t value, int low, int high) { return static_cast<int>(std::clamp<int64_t>(value, low, high)); }

}  // namespace

glm::vec2 ScreenTriangle::GuardBand(const PixelRect& viewport) {
    const float width = static_cast<float>(viewport.x1 - viewport.x0);
    const float height = static_cast<float>(viewport.y1 - viewport.y0);
    return {1.0f + 2.0f * kGuardPixels / width, 1.0f + 2.0f * kGuardPixels / height};
}

bool ScreenTriangle::Setup(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const DrawArea& area, CullMode cull,
                           ScreenTriangle& out) {
    const RasterVertex* v[3] = {&a, &b, &c};
    const double left = area.viewport.x0;
    const double bottom = area.viewport.y0;
    const double width = area.viewport.x1 - area.viewport.x0;
    const double height = area.viewport.y1 - area.viewport.y0;
    int64_t x[3];
    int64_t y[3];
    for (int i = 0; i < 3; ++i) {
        const double w = v[i]->clip.w;
        const double screenX = left + (v[i]->clip.x / w * 0.5 + 0.5) * width;
        const double screenY = bottom + (v[i]->clip.y / w * 0.5 + 0.5) * height;
        // Clipping keeps vertices within the guard band; this only turns away what overflowed on the way.
        if (!(std::abs(screenX) < kLimit && std::abs(screenY) < kLimit)) return false;
        x[i] = std::llround(screenX * static_cast<double>(kOne));
        y[i] = std::llround(screenY * static_cast<double>(kOne));
    }
    int64_t doubleArea = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (doubleArea == 0) return false;
    const bool front = doubleArea > 0;
    if ((cull == CullMode::Back && !front) || (cull == CullMode::Front && front)) return false;
    if (!front) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        doubleArea = -doubleArea;
    }

    // Pixel px's centre lies at px * kOne + kHalf.
    const int64_t minX = std::min({x[0], x[1], x[2]});
    const int64_t maxX = std::max({x[0], x[1], x[2]});
    const int64_t minY = std::min({y[0], y[1], y[2]});
    const int64_t maxY = std::max({y[0], y[1], y[2]});
    const PixelRect& clip = area.clip;
    out.box = PixelRect{ClampToInt(FloorDiv(minX - kHalf + kOne - 1, kOne), clip.x0, clip.x1),
                        ClampToInt(FloorDiv(minY - kHalf + kOne - 1, kOne), clip.y0, clip.y1),
                        ClampToInt(FloorDiv(maxX - kHalf, kOne) + 1, clip.x0, clip.x1),
                        ClampToInt(FloorDiv(maxY - kHalf, kOne) + 1, clip.y0, clip.y1)};
    if (out.box.Empty()) return false;

    for (int i = 0; i < 3; ++i) {
        const int from = (i + 1) % 3;
        const int to = (i + 2) % 3;
        const int64_t dx = x[to] - x[from];
        const int64_t dy = y[to] - y[from];
        // Counter-clockwise with y up: the inside lies left of each edge. Top edges run leftwards,
        // left edges downwards; a centre exactly on any other edge belongs to the neighbour.
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        out.edgeX[i] = -dy * kOne;
        out.edgeY[i] = dx * kOne;
        out.edgeConstant[i] = dx * (kHalf - y[from]) - dy * (kHalf - x[from]);
        out.threshold[i] = topLeft ? 0 : 1;
    }
    out.inverseArea = 1.0f / static_cast<float>(doubleArea);

    out.perspective = !(v[0]->clip.w == v[1]->clip.w && v[1]->clip.w == v[2]->clip.w);
    out.constantColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    out.color = v[0]->color;
    float values[3][kAttributes];
    for (int i = 0; i < 3; ++i) {
        const float q = out.perspective ? 1.0f / v[i]->clip.w : 1.0f;
        const glm::vec4& color = v[i]->color;
        const float attributes[kAttributes] = {v[i]->uv.x * q, v[i]->uv.y * q, color.r * q, color.g * q,
                                               color.b * q,    color.a * q,    q,           v[i]->clip.z / v[i]->clip.w * 0.5f + 0.5f};
        std::copy(attributes, attributes + kAttributes, values[i]);
    }
    const float secondStep = static_cast<float>(out.edgeX[1]) * out.inverseArea;
    const float thirdStep = static_cast<float>(out.edgeX[2]) * out.inverseArea;
    for (int k = 0; k < kAttributes; ++k) {
        out.base[k] = values[0][k];
        out.toSecond[k] = values[1][k] - values[0][k];
        out.toThird[k] = values[2][k] - values[0][k];
        out.stepX[k] = out.toSecond[k] * secondStep + out.toThird[k] * thirdStep;
    }
    return true;
}

void ScreenTriangle::Draw(const FragmentStage& stage, const PixelRect& tile) const {
    const PixelRect rect = box.Intersect(tile);
    if (rect.Empty()) return;
    const int64_t last = rect.x1 - rect.x0 - 1;
    FragmentSpan span;
    for (int py = rect.y0; py < rect.y1; ++py) {
        // The covered run of this row, solved edge by edge: edge(x0 + d) = start + edgeX * d.
        int64_t start[3];
        int64_t first = 0;
        int64_t final = last;
        for (int i = 0; i < 3 && first <= final; ++i) {
            start[i] = edgeX[i] * rect.x0 + edgeY[i] * py + edgeConstant[i];
            const int64_t margin = start[i] - threshold[i];  // inside while margin + edgeX * d >= 0
            if (edgeX[i] > 0) {
                if (margin < 0) first = std::max(first, (-margin + edgeX[i] - 1) / edgeX[i]);
            } else if (edgeX[i] < 0) {
                final = margin < 0 ? -1 : std::min(final, margin / -edgeX[i]);
            } else if (margin < 0) {
                final = -1;
            }
        }
        if (first > final) continue;
        const float l1 = static_cast<float>(start[1] + edgeX[1] * first) * inverseArea;
        const float l2 = static_cast<float>(start[2] + edgeX[2] * first) * inverseArea;
        Interpolate(stage, py, rect.x0 + static_cast<int>(first), static_cast<int>(final - first) + 1, l1, l2, span);
        if (span.count == 0) continue;
        stage.Shade(span);
        stage.Write(span);
    }
}

void ScreenTriangle::Interpolate(const FragmentStage& stage, int y, int x0, int count, float l1, float l2, FragmentSpan& span) const {
    float at[kAttributes];
    for (int k = 0; k < kAttributes; ++k) at[k] = base[k] + toSecond[k] * l1 + toThird[k] * l2;
    span.y = y;
    // Offsets from x0 of the pixels kept, in span.x for now.
    int kept = 0;
    if (stage.depthTest == DepthTest::Always) {
        for (int i = 0; i < count; ++i) {
            span.x[i] = i;
            span.depth[i] = Unit(at[7] + static_cast<float>(i) * stepX[7]);
        }
        kept = count;
    } else {
        const float* stored = stage.depth + static_cast<size_t>(y) * static_cast<size_t>(stage.width) + static_cast<size_t>(x0);
        for (int i = 0; i < count; ++i) {
            const float depth = Unit(at[7] + static_cast<float>(i) * stepX[7]);
            if (!stage.PassesDepth(depth, stored[i])) continue;
            span.x[kept] = i;
            span.depth[kept] = depth;
            ++kept;
        }
    }
    span.count = kept;
    // With one colour on all three corners (sprites, UI) only uv varies.
    const int varying = constantColor ? 2 : 6;
    float* outputs[6] = {span.u, span.v, span.r, span.g, span.b, span.a};
    for (int k = 0; k < varying; ++k) {
        float* out = outputs[k];
        for (int i = 0; i < kept; ++i) out[i] = at[k] + static_cast<float>(span.x[i]) * stepX[k];
    }
    if (perspective) {
        float w[FragmentSpan::kMaxPixels];
        for (int i = 0; i < kept; ++i) w[i] = 1.0f / (at[6] + static_cast<float>(span.x[i]) * stepX[6]);
        for (int k = 0; k < varying; ++k) {
            float* out = outputs[k];
            for (int i = 0; i < kept; ++i) out[i] *= w[i];
        }
    }
    for (int k = varying; k < 6; ++k) std::fill(outputs[k], outputs[k] + kept, color[k - 2]);
    for (int i = 0; i < kept; ++i) span.x[i] += x0;
}

}  // namespace platform::software
