/*
 * Turns a shader, its draw values and a target area into rasterizer calls. A TargetView is made
 * first, with float rectangles snapped to whole pixels; Draw then binds the shader into a uniforms
 * block and joins the view's area with the shader's blend, depth and cull state. The blocks taken
 * by draws are given back together in Flush.
 */
#include "platform/rendering/software/DrawSubmitter.h"

#include <algorithm>
#include <cmath>

namespace platform::software {
namespace {

// Meshes wind front faces clockwise on screen; the rasterizer calls counter-clockwise ones front.
software::CullMode RasterCull(platform::CullMode cull) {
    switch (cull) {
        case platform::CullMode::Off: return software::CullMode::Off;
        case platform::CullMode::Back: return software::CullMode::Front;
        case platform::CullMode::Front: return software::CullMode::Back;
    }
    return software::CullMode::Off;
}

// Pixels [first, last) whose centres lie in [min, max), cut to 0..size.
std::pair<int, int> CentresWithin(float min, float max, int size) {
    const auto edge = [size](float value) {
        // Clamped before the cast, so an edge far outside the target becomes 0 or size and cannot
        // overflow the int.
        const float clamped = std::clamp(value, 0.0f, static_cast<float>(size));
        // Pixel i has its centre at i + 0.5, so the first centre at or past value is ceil(value -
        // 0.5). Edges 10.5 and 20.5 give pixels 10 to 19, and a neighbour starting at 20.5 begins
        // at 20, with no gap or overlap.
        return static_cast<int>(std::ceil(clamped - 0.5f));
    };
    const int first = edge(min);
    // A max below min gives an empty range, not a negative width.
    return {first, std::max(first, edge(max))};
}

}  // namespace

TargetView TargetView::Whole(FrameTarget& frame, bool hasDepth) {
    TargetView view{&frame, hasDepth, {}};
    view.area.viewportWidth = frame.Width();
    view.area.viewportHeight = frame.Height();
    return view;
}

TargetView TargetView::Within(FrameTarget& frame, bool hasDepth, float xMin, float yMin, float xMax, float yMax) {
    TargetView view{&frame, hasDepth, {}};
    const auto [x0, x1] = CentresWithin(xMin, xMax, frame.Width());
    const auto [y0, y1] = CentresWithin(yMin, yMax, frame.Height());
    view.area.viewportX = x0;
    view.area.viewportY = y0;
    view.area.viewportWidth = x1 - x0;
    view.area.viewportHeight = y1 - y0;
    return view;
}

void TargetView::SetScissor(float xMin, float yMin, float xMax, float yMax) {
    // Measured in frame pixels like the viewport, not relative to it.
    const auto [x0, x1] = CentresWithin(xMin, xMax, frame->Width());
    const auto [y0, y1] = CentresWithin(yMin, yMax, frame->Height());
    area.scissorX = x0;
    area.scissorY = y0;
    area.scissorWidth = x1 - x0;
    area.scissorHeight = y1 - y0;
}

void DrawSubmitter::Draw(const TargetView& target, const Shader& shader, const ShaderDraw& draw, std::span<const RasterVertex> vertices,
                         std::span<const uint32_t> indices, bool fullTarget) {
    const ShaderDescription& description = shader.Description();
    // Checked before a uniforms block is taken, so a draw with nothing to do uses none.
    if (target.Empty() || indices.empty() || !description.bind) return;
    ShaderUniforms& uniforms = uniforms_.Next();
    const FragmentFunction fragment = description.bind(draw, uniforms);
    if (!fragment) return;
    RasterState state = target.area;
    state.blend = description.blend;
    state.depthTest = description.depthTest;
    state.depthWrite = description.depthWrite;
    state.cull = RasterCull(description.cull);
    if (fullTarget) state.cull = software::CullMode::Off;
    // A full-target draw must reach each pixel whatever the shader asks for, and a view without
    // depth has none to test or write.
    if (fullTarget || !target.hasDepth) {
        state.depthTest = DepthTest::Always;
        state.depthWrite = false;
    }
    rasterizer_.DrawTriangles(*target.frame, state, vertices, indices, fragment, uniforms.bytes);
}

void DrawSubmitter::Clear(const TargetView& target, bool color, bool depth, Color background, float depthValue) {
    if (target.Empty()) return;
    if (color) rasterizer_.ClearColor(*target.frame, background, &target.area);
    if (depth) rasterizer_.ClearDepth(*target.frame, depthValue, &target.area);
}

void DrawSubmitter::Flush() {
    // The rasterizer goes first: draws handed to it may still refer to uniforms blocks, which
    // Reset frees for reuse.
    rasterizer_.Flush();
    uniforms_.Reset();
}

}  // namespace platform::software
