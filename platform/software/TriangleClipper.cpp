/*
 * Cuts a triangle down to the part inside the seven clip planes, one plane at a time. ClipTriangle
 * first settles the triangles wholly inside, or wholly beyond one plane, then walks the polygon's
 * edges once for each plane a corner lies beyond, reading one buffer and writing the other, with
 * Crossing making the new vertices.
 */
#include "platform/software/TriangleClipper.h"

namespace platform::software {
namespace {

using clipping::Distance;
using clipping::kPlanes;

RasterVertex Lerp(const RasterVertex& from, const RasterVertex& to, float t) {
    return {from.clip + (to.clip - from.clip) * t, from.uv + (to.uv - from.uv) * t, from.color + (to.color - from.color) * t,
            from.varyings + (to.varyings - from.varyings) * t};
}

// The point where the edge leaves the inside, always computed from the inside end so both triangles
// of a shared edge get the same bits.
RasterVertex Crossing(const RasterVertex& inside, float insideDistance, const RasterVertex& outside, float outsideDistance) {
    // Distances 3 and -1 give t = 0.75. With finite distances the divisor is above 0, as the
    // inside one is >= 0 and the outside one below 0.
    return Lerp(inside, outside, insideDistance / (insideDistance - outsideDistance));
}

}  // namespace

void ClipTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, glm::vec2 guard, ClippedPolygon& out) {
    const RasterVertex* corners[3] = {&a, &b, &c};
    unsigned outsideAny = 0;
    unsigned outsideAll = (1u << kPlanes) - 1;
    for (const RasterVertex* corner : corners) {
        const unsigned outside = OutsidePlanes(corner->clip, guard);
        outsideAny |= outside;
        outsideAll &= outside;
    }
    out.count = 0;
    // All three corners lie beyond one same plane, so nothing can be left.
    if (outsideAll != 0) return;
    out.vertices[0] = a;
    out.vertices[1] = b;
    out.vertices[2] = c;
    out.count = 3;
    if (outsideAny == 0) return;

    std::array<RasterVertex, ClippedPolygon::kMaxVertices> scratch;
    RasterVertex* source = out.vertices.data();
    RasterVertex* target = scratch.data();
    int count = 3;
    for (int plane = 0; plane < kPlanes && count > 0; ++plane) {
        // New vertices lie between old ones, so a plane with all three corners inside needs no
        // cut.
        if ((outsideAny & (1u << plane)) == 0) continue;
        int written = 0;
        for (int i = 0; i < count; ++i) {
            if (written + 2 > ClippedPolygon::kMaxVertices) {
                out.count = 0;  // only a sliver can cross a plane this often; nothing of it is visible
                return;
            }
            const RasterVertex& current = source[i];
            const RasterVertex& next = source[(i + 1) % count];
            const float dCurrent = Distance(plane, current.clip, guard);
            const float dNext = Distance(plane, next.clip, guard);
            const bool currentIn = dCurrent >= 0.0f;
            const bool nextIn = dNext >= 0.0f;
            // With A and B inside and C outside, this leaves A, B, the cut on BC and the cut on
            // CA: four vertices, in the same winding.
            if (currentIn) target[written++] = current;
            if (currentIn && !nextIn) target[written++] = Crossing(current, dCurrent, next, dNext);
            if (!currentIn && nextIn) target[written++] = Crossing(next, dNext, current, dCurrent);
        }
        count = written;
        std::swap(source, target);
    }
    // After an odd number of cuts the result sits in scratch, which ends with this call.
    if (source != out.vertices.data()) std::copy(source, source + count, out.vertices.begin());
    out.count = count;
}

}  // namespace platform::software
