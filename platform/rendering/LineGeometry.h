#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/math/Color32.h"

namespace platform {

// The triangles of a polyline `width` wide in the xy plane: a quad per segment, a fan on the outer
// side of every turn (round join) and a half disc at each end (round cap); one point alone is a
// disc. Points closer than a thousandth of the width to the last one add nothing. Appending a point
// rebuilds only the last segment's end: the end cap is taken off, the join, the segment and a new
// cap go on, so a stroke that grows costs the same per point at any length.
// Texture coordinates run along the line in widths (u) and across it from 0 on its right to 1 on
// its left (v); every vertex has the one colour.
class LineGeometry {
public:
    // At least 2 segments per half turn of a cap (joins use the same angular step).
    static constexpr int kMinRoundSegments = 2;

    void Reset(float width, Color32 color, int roundSegments);
    void Append(glm::vec3 point);

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    const std::vector<Color32>& Colors() const { return colors_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    // The points that made it, without the skipped ones.
    const std::vector<glm::vec3>& Points() const { return points_; }

private:
    struct Mark {
        size_t vertices = 0;
        size_t triangles = 0;
    };

    uint32_t AddVertex(glm::vec3 position, glm::vec2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Rim vertices around `center` from angle `from` turning by `sweep` (radians), fanned from a centre vertex.
    void AddFan(glm::vec3 center, float u, float from, float sweep, glm::vec2 across);
    void AddDisc(glm::vec3 center);
    void AddSegment(glm::vec3 from, glm::vec3 to, float uFrom, float uTo);
    void AddJoin(glm::vec3 at, glm::vec2 before, glm::vec2 after, float u);
    void AddCap(glm::vec3 at, glm::vec2 direction, float u);
    void Truncate(Mark mark);
    int StepsFor(float sweep) const;

    float halfWidth_ = 0.05f;
    Color32 color_{255, 255, 255, 255};
    int roundSegments_ = 8;
    std::vector<glm::vec3> points_;
    float length_ = 0.0f;  // along the points, in widths
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color32> colors_;
    std::vector<uint32_t> triangles_;
    Mark endCap_;  // where the end cap (or the lone point's disc) begins
};

}  // namespace platform
