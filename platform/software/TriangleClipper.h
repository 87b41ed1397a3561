#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// The convex polygon left of a triangle after clipping, in clip space.
struct ClippedPolygon {
    // Three vertices plus one for each of the seven planes, with room for rounding on nearly flat ones.
    static constexpr int kMaxVertices = 16;
    std::array<RasterVertex, kMaxVertices> vertices;
    int count = 0;
};

// The planes of ClipTriangle a clip-space point lies beyond, one bit each.
unsigned OutsidePlanes(const glm::vec4& clip, glm::vec2 guard);

// Clips a triangle against w > epsilon, the near and far planes (|z| <= w) and a guard band
// (|x| <= guard.x * w, |y| <= guard.y * w), so every vertex left projects to a bounded point in front of
// the camera. Attributes are interpolated linearly in clip space. An edge shared by two triangles is
// cut at the same point in both, so clipping leaves no cracks.
void ClipTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, glm::vec2 guard, ClippedPolygon& out);

}  // namespace platform::software
