#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/rendering/shading/RasterVertex.h"

namespace platform::software {

// The convex polygon left of a triangle after clipping, in clip space.
struct ClippedPolygon {
    // Three vertices plus one for each of the seven planes, with room for rounding on nearly flat ones.
    static constexpr int kMaxVertices = 16;
    std::array<RasterVertex, kMaxVertices> vertices;
    int count = 0;
};

namespace clipping {

constexpr float kMinW = 1e-5f;
constexpr int kPlanes = 7;

// Signed distance of a clip-space point to plane `plane`; >= 0 inside. T is float, or a vector of
// floats for several points at once.
template <class T>
inline T Distance(int plane, const T& x, const T& y, const T& z, const T& w, glm::vec2 guard) {
    switch (plane) {
        case 0:
            return w - kMinW;
        case 1:
            return w + z;
        case 2:
            return w - z;
        case 3:
            return guard.x * w - x;
        case 4:
            return guard.x * w + x;
        case 5:
            return guard.y * w - y;
        default:
            return guard.y * w + y;
    }
}

inline float Distance(int plane, const glm::vec4& p, glm::vec2 guard) { return Distance(plane, p.x, p.y, p.z, p.w, guard); }

}  // namespace clipping

// The planes of ClipTriangle a clip-space point lies beyond, one bit each (inline: the vertex
// placement runs it over whole blocks).
inline unsigned OutsidePlanes(const glm::vec4& clip, glm::vec2 guard) {
    unsigned outside = 0;
    for (int plane = 0; plane < clipping::kPlanes; ++plane) {
        if (!(clipping::Distance(plane, clip, guard) >= 0.0f)) outside |= 1u << plane;
    }
    return outside;
}

// Clips a triangle against w > epsilon, the near and far planes (|z| <= w) and a guard band
// (|x| <= guard.x * w, |y| <= guard.y * w), so every vertex left projects to a bounded point in front of
// the camera. Attributes are interpolated linearly in clip space. An edge shared by two triangles is
// cut at the same point in both, so clipping leaves no cracks.
void ClipTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, glm::vec2 guard, ClippedPolygon& out);

}  // namespace platform::software
