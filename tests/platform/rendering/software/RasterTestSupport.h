#pragma once

#include <string>
#include <vector>

#include "platform/software/Rasterizer.h"

namespace platform::software::testing {

// A vertex at target pixel (x, y) of a width x height target, with w = 1.
inline RasterVertex AtPixel(float x, float y, int width, int height, float ndcZ = 0.0f, glm::vec4 color = glm::vec4(1.0f)) {
    return {{x / static_cast<float>(width) * 2.0f - 1.0f, y / static_cast<float>(height) * 2.0f - 1.0f, ndcZ, 1.0f}, {0.0f, 0.0f}, color};
}

// The interpolated vertex colour.
inline glm::vec4 VertexColor(const FragmentInput& in, const void*) { return in.color; }

// The red byte of pixel (x, y).
inline int Red(const FrameTarget& target, int x, int y) {
    return target.ColorData()[(static_cast<size_t>(y) * static_cast<size_t>(target.Width()) + static_cast<size_t>(x)) * 4];
}

// One line per row, top row first: '#' where red is set.
inline std::string Picture(const FrameTarget& target) {
    std::string picture;
    for (int y = target.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < target.Width(); ++x) picture += Red(target, x, y) != 0 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

inline RasterState FlatState(CullMode cull = CullMode::Off, BlendMode blend = BlendMode::Opaque) {
    RasterState state;
    state.cull = cull;
    state.blend = blend;
    state.depthTest = DepthTest::Always;
    state.depthWrite = false;
    return state;
}

// Two triangles covering the whole viewport at NDC depth z.
inline void DrawFullQuad(Rasterizer& rasterizer, FrameTarget& target, const RasterState& state, glm::vec4 color, float z = 0.0f) {
    const RasterVertex vertices[] = {
        {{-1, -1, z, 1}, {0, 0}, color}, {{1, -1, z, 1}, {1, 0}, color}, {{1, 1, z, 1}, {1, 1}, color}, {{-1, 1, z, 1}, {0, 1}, color}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    rasterizer.DrawTriangles(target, state, vertices, indices, &VertexColor, nullptr);
}

}  // namespace platform::software::testing
