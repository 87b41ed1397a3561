#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"
#include "platform/math/Color.h"
#include "platform/rendering/LineGeometry.h"
#include "platform/rendering/MeshRenderer.h"

namespace platform {

// Draws a polyline through its positions (the object's local units) as a strip `Width()` wide with
// round joins and caps, in one colour, through its material (the built-in "Sprites/Default" at
// first; a texture set on the material runs along the line, one width per repeat). The triangles are
// rebuilt only when the positions, the width, the colour or the roundness change, and grow in place
// while positions are only added; the drawn mesh takes them when it is next drawn.
class LineRenderer : public MeshRenderer {
public:
    static constexpr int kDefaultRoundSegments = 8;

    LineRenderer();

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Null vector for an index out of range (with an error line).
    glm::vec3 GetPosition(int index) const;
    // Appends one position: only the line's end is rebuilt. One that is not finite is refused.
    void AddPosition(glm::vec3 position);
    // Replaces every position; refused whole when one is not finite.
    void SetPositions(std::span<const glm::vec3> positions);

    float Width() const { return width_; }
    // Refused unless finite and above zero.
    void SetWidth(float width);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    // Segments per half turn of the caps and the joins' angular step; at least 2.
    int RoundSegments() const { return roundSegments_; }
    void SetRoundSegments(int segments);

    // The line's triangles as they stand.
    const LineGeometry& Geometry() const { return geometry_; }

    const Mesh* DrawnMesh() const override;
    bool LocalBounds(Bounds& bounds) const override;

private:
    void Rebuild();
    void Grow(glm::vec3 position);

    std::vector<glm::vec3> positions_;
    float width_ = 0.1f;
    Color color_{1.0f};
    int roundSegments_ = kDefaultRoundSegments;
    LineGeometry geometry_;
    glm::vec3 min_{0.0f};
    glm::vec3 max_{0.0f};
    mutable Mesh mesh_;
    mutable bool meshStale_ = false;
};

}  // namespace platform
