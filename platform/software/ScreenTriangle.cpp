#include "platform/software/ScreenTriangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"
#include "platform/software/TriangleClipper.h"

namespace platform::software {
namespace {

constexpr int64_t kOne = int64_t{1} << ScreenTriangle::kSubPixelBits;
constexpr int64_t kHalf = kOne / 2;
// No vertex lies this far from the target (in pixels), so snapped coordinates fit 32 bits and edge
// products stay far inside int64.
constexpr double kLimit = 1 << 20;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// Clamps a 64-bit pixel coordinate into the int range of a rectangle.
int ClampToInt(int64_t value, int low, int high) { return static_cast<int>(std::clamp<int64_t>(value, low, high)); }

// To the nearest 1/256 pixel, halves away from zero.
int32_t Snap(double pixels) {
    const double scaled = pixels * static_cast<double>(kOne);
    return static_cast<int32_t>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
}

bool FiniteVertex(const RasterVertex& vertex) {
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(vertex.clip[i]) || !std::isfinite(vertex.color[i]) || !std::isfinite(vertex.varyings[i])) return false;
    }
    return std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y);
}

}  // namespace

bool ScreenVertex::Place(const RasterVertex& vertex, const PixelRect& viewport, ScreenVertex& out) {
    const double w = vertex.clip.w;
    const double screenX = viewport.x0 + (vertex.clip.x / w * 0.5 + 0.5) * (viewport.x1 - viewport.x0);
    const double screenY = viewport.y0 + (vertex.clip.y / w * 0.5 + 0.5) * (viewport.y1 - viewport.y0);
    // Clipping keeps vertices within the guard band; this only turns away what overflowed on the way.
    out.placed = std::abs(screenX) < kLimit && std::abs(screenY) < kLimit;
    if (!out.placed) return false;
    out.x = Snap(screenX);
    out.y = Snap(screenY);
    out.q = 1.0f / vertex.clip.w;
    out.depth = vertex.clip.z / vertex.clip.w * 0.5f + 0.5f;
    return true;
}

ScreenVertex ScreenVertex::Of(const RasterVertex& vertex, const PixelRect& viewport, glm::vec2 guard) {
    ScreenVertex out;
    out.finite = FiniteVertex(vertex);
    if (!out.finite) return out;
    out.outside = static_cast<uint8_t>(OutsidePlanes(vertex.clip, guard));
    if (out.outside == 0) Place(vertex, viewport, out);
    return out;
}

glm::vec2 ScreenTriangle::GuardBand(const PixelRect& viewport) {
    const float width = static_cast<float>(viewport.x1 - viewport.x0);
    const float height = static_cast<float>(viewport.y1 - viewport.y0);
    return {1.0f + 2.0f * kGuardPixels / width, 1.0f + 2.0f * kGuardPixels / height};
}

bool ScreenTriangle::Setup(const RasterVertex* const (&vertices)[3], const ScreenVertex* const (&placed)[3], const PixelRect& clip,
                           const Setting& setting, ScreenTriangle& out) {
    const RasterVertex* v[3] = {vertices[0], vertices[1], vertices[2]};
    const ScreenVertex* s[3] = {placed[0], placed[1], placed[2]};
    int64_t x[3] = {s[0]->x, s[1]->x, s[2]->x};
    int64_t y[3] = {s[0]->y, s[1]->y, s[2]->y};
    int64_t doubleArea = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (doubleArea == 0) return false;
    const bool front = doubleArea > 0;
    if ((setting.cull == CullMode::Back && !front) || (setting.cull == CullMode::Front && front)) return false;
    if (!front) {
        std::swap(v[1], v[2]);
        std::swap(s[1], s[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        doubleArea = -doubleArea;
    }

    // Pixel px's centre lies at px * kOne + kHalf.
    const int64_t minX = std::min({x[0], x[1], x[2]});
    const int64_t maxX = std::max({x[0], x[1], x[2]});
    const int64_t minY = std::min({y[0], y[1], y[2]});
    const int64_t maxY = std::max({y[0], y[1], y[2]});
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
    out.secondStep = static_cast<float>(out.edgeX[1]) * out.inverseArea;
    out.thirdStep = static_cast<float>(out.edgeX[2]) * out.inverseArea;

    out.perspective = !(v[0]->clip.w == v[1]->clip.w && v[1]->clip.w == v[2]->clip.w);
    out.constantColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    out.color = v[0]->color;
    out.depth = setting.depth;
    out.varyings = static_cast<uint8_t>(setting.varyings);
    const int attributes = out.Attributes();
    float values[3][kAttributes];
    for (int i = 0; i < 3; ++i) {
        const float q = out.perspective ? s[i]->q : 1.0f;
        const glm::vec4& color = v[i]->color;
        float* value = values[i];
        value[0] = v[i]->uv.x * q;
        value[1] = v[i]->uv.y * q;
        value[2] = color.r * q;
        value[3] = color.g * q;
        value[4] = color.b * q;
        value[5] = color.a * q;
        value[6] = q;
        value[kDepth] = s[i]->depth;
        for (int k = 0; k < setting.varyings; ++k) value[kFirstVarying + k] = v[i]->varyings[k] * q;
    }
    for (int k = 0; k < attributes; ++k) {
        out.base[k] = values[0][k];
        out.toSecond[k] = values[1][k] - values[0][k];
        out.toThird[k] = values[2][k] - values[0][k];
    }
    return true;
}

namespace {

// Fills the span's inputs for the pixels of row y from column x0 that pass the depth test.
[[gnu::always_inline]] inline void Interpolate(const ScreenTriangle& triangle, const FragmentStage& stage,
                                               const float (&stepX)[ScreenTriangle::kAttributes], int y, int x0, int count, float l1,
                                               float l2, FragmentSpan& span) {
    constexpr int kAttributes = ScreenTriangle::kAttributes;
    constexpr int kDepth = ScreenTriangle::kDepth;
    constexpr int kFirstVarying = ScreenTriangle::kFirstVarying;
    const float* base = triangle.base;
    const float* toSecond = triangle.toSecond;
    const float* toThird = triangle.toThird;
    const bool constantColor = triangle.constantColor;
    const int varyings = triangle.varyings;
    float at[kAttributes];
    for (int k = 0; k < triangle.Attributes(); ++k) at[k] = base[k] + toSecond[k] * l1 + toThird[k] * l2;
    span.y = y;
    // Offsets from x0 of the pixels kept, in span.x for now.
    int kept = 0;
    if (stage.depthTest == DepthTest::Always) {
        for (int i = 0; i < count; ++i) span.x[i] = i;
        if (triangle.depth) {
            for (int i = 0; i < count; ++i) span.depth[i] = Unit(at[kDepth] + static_cast<float>(i) * stepX[kDepth]);
        }
        kept = count;
    } else {
        const float* stored = stage.depth + static_cast<size_t>(y) * static_cast<size_t>(stage.width) + static_cast<size_t>(x0);
        for (int i = 0; i < count; ++i) {
            const float fragmentDepth = Unit(at[kDepth] + static_cast<float>(i) * stepX[kDepth]);
            if (!stage.PassesDepth(fragmentDepth, stored[i])) continue;
            span.x[kept] = i;
            span.depth[kept] = fragmentDepth;
            ++kept;
        }
    }
    span.count = kept;
    // With one colour on all three corners (sprites, UI) only uv and the varyings vary.
    float* outputs[6 + FragmentSpan::kMaxVaryings];
    int attribute[6 + FragmentSpan::kMaxVaryings];
    int varying = 0;
    const auto add = [&](float* out, int k) {
        outputs[varying] = out;
        attribute[varying++] = k;
    };
    add(span.u, 0);
    add(span.v, 1);
    if (!constantColor) {
        add(span.r, 2);
        add(span.g, 3);
        add(span.b, 4);
        add(span.a, 5);
    }
    for (int k = 0; k < varyings; ++k) add(span.varyings[k], kFirstVarying + k);
    for (int k = 0; k < varying; ++k) {
        float* out = outputs[k];
        const float start = at[attribute[k]];
        const float step = stepX[attribute[k]];
        for (int i = 0; i < kept; ++i) out[i] = start + static_cast<float>(span.x[i]) * step;
    }
    if (triangle.perspective) {
        float w[FragmentSpan::kMaxPixels];
        for (int i = 0; i < kept; ++i) w[i] = 1.0f / (at[6] + static_cast<float>(span.x[i]) * stepX[6]);
        for (int k = 0; k < varying; ++k) {
            float* out = outputs[k];
            for (int i = 0; i < kept; ++i) out[i] *= w[i];
        }
    }
    if (constantColor) {
        float* colors[4] = {span.r, span.g, span.b, span.a};
        for (int c = 0; c < 4; ++c) std::fill(colors[c], colors[c] + kept, triangle.color[c]);
    }
    for (int i = 0; i < kept; ++i) span.x[i] += x0;
}

// A row of a flat triangle (no perspective, one colour, no varyings) for the fragment stage's byte
// path: uv and depth at its first pixel and their steps per column.
[[gnu::always_inline]] inline void DrawFlatRow(const ScreenTriangle& triangle, const FragmentStage& stage,
                                               const float (&stepX)[ScreenTriangle::kAttributes], int y, int x0, int count, float l1,
                                               float l2, FlatSpan& span) {
    const auto at = [&](int k) { return triangle.base[k] + triangle.toSecond[k] * l1 + triangle.toThird[k] * l2; };
    span.count = count;
    span.y = y;
    span.x = x0;
    span.uv = {at(0), at(1)};
    span.uvStep = {stepX[0], stepX[1]};
    span.color = triangle.color;
    constexpr int kDepth = ScreenTriangle::kDepth;
    stage.DrawFlat(span, triangle.depth ? at(kDepth) : 0.0f, stepX[kDepth]);
}

// Rows of a tile narrower than this are scanned.
constexpr int64_t kScanPixels = 16;

[[gnu::always_inline]] inline void DrawRows(const ScreenTriangle& triangle, const FragmentStage& stage, const PixelRect& tile) {
    const int64_t* edgeX = triangle.edgeX;
    const int64_t* edgeY = triangle.edgeY;
    const int64_t* edgeConstant = triangle.edgeConstant;
    const int64_t* threshold = triangle.threshold;
    const float inverseArea = triangle.inverseArea;
    const PixelRect rect = triangle.box.Intersect(tile);
    if (rect.Empty()) return;
    float stepX[ScreenTriangle::kAttributes];
    for (int k = 0; k < triangle.Attributes(); ++k) {
        stepX[k] = triangle.toSecond[k] * triangle.secondStep + triangle.toThird[k] * triangle.thirdStep;
    }
    const int64_t last = rect.x1 - rect.x0 - 1;
    // Narrow rows are scanned pixel by pixel rather than solved by division: the covered pixels of a
    // row are one run (where three half-lines meet), so both find the same run.
    const bool scan = last < kScanPixels;
    const bool flat = stage.flatShader != nullptr && !triangle.perspective && triangle.constantColor && triangle.varyings == 0;
    FragmentSpan span;
    FlatSpan flatSpan;
    for (int py = rect.y0; py < rect.y1; ++py) {
        // The covered run of this row: edge(x0 + d) = start + edgeX * d.
        int64_t start[3];
        for (int i = 0; i < 3; ++i) start[i] = edgeX[i] * rect.x0 + edgeY[i] * py + edgeConstant[i];
        int64_t first = 0;
        int64_t final = last;
        if (scan) {
            first = -1;
            final = -2;
            int64_t margin[3] = {start[0] - threshold[0], start[1] - threshold[1], start[2] - threshold[2]};
            for (int64_t d = 0; d <= last; ++d) {
                if ((margin[0] | margin[1] | margin[2]) >= 0) {
                    if (first < 0) first = d;
                    final = d;
                } else if (first >= 0) {
                    break;
                }
                for (int i = 0; i < 3; ++i) margin[i] += edgeX[i];
            }
            if (first < 0) continue;
        } else {
            for (int i = 0; i < 3 && first <= final; ++i) {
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
        }
        const float l1 = static_cast<float>(start[1] + edgeX[1] * first) * inverseArea;
        const float l2 = static_cast<float>(start[2] + edgeX[2] * first) * inverseArea;
        if (flat) {
            DrawFlatRow(triangle, stage, stepX, py, rect.x0 + static_cast<int>(first), static_cast<int>(final - first) + 1, l1, l2,
                        flatSpan);
            continue;
        }
        Interpolate(triangle, stage, stepX, py, rect.x0 + static_cast<int>(first), static_cast<int>(final - first) + 1, l1, l2, span);
        if (span.count == 0) continue;
        stage.Shade(span);
        stage.Write(span);
    }
}

[[gnu::target("avx2")]] void DrawRowsAvx2(const ScreenTriangle& triangle, const FragmentStage& stage, const PixelRect& tile) {
    DrawRows(triangle, stage, tile);
}

void DrawRowsBaseline(const ScreenTriangle& triangle, const FragmentStage& stage, const PixelRect& tile) {
    DrawRows(triangle, stage, tile);
}

}  // namespace

void ScreenTriangle::Draw(const FragmentStage& stage, const PixelRect& tile) const {
    if (UseAvx2()) {
        DrawRowsAvx2(*this, stage, tile);
    } else {
        DrawRowsBaseline(*this, stage, tile);
    }
}

}  // namespace platform::software
