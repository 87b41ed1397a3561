#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/rendering/LineRenderer.h"

namespace games::linavo {

// A stroke of the finger: its points (world units), drawn by the line renderer and solid through
// edge colliders. The collider is one chain split into pieces of kPieceSegments segments, each
// knowing its neighbours' points, so adding a point rebuilds only the last piece and the whole acts
// as the one chain through every point would.
class Line : public platform::Component {
public:
    static constexpr float kMinPointDistance = 0.1f;  // world units
    static constexpr size_t kMinKeptPoints = 3;
    static constexpr size_t kPieceSegments = 32;

    platform::Ref<platform::LineRenderer> lineToRender;
    platform::Ref<platform::EdgeCollider2D> collider;  // the first piece; the others are added on children
    std::vector<glm::vec2> points;

    // The first point always; a later one only further than kMinPointDistance from the last.
    void UpdateLine(glm::vec2 mousePos);
    // Appends the point to the points, the renderer and the collider.
    void SetPoint(glm::vec2 point);
    // A line of fewer than kMinKeptPoints points is destroyed with its object; true then.
    bool DestroyLineIfInvalid();

    // The collider pieces in order along the line.
    std::vector<platform::EdgeCollider2D*> Pieces() const;

private:
    void ExtendCollider();
    std::vector<glm::vec2> LocalPoints(size_t first, size_t last) const;
    glm::vec2 Local(glm::vec2 world) const;

    std::vector<platform::Ref<platform::EdgeCollider2D>> pieces_;
};

}  // namespace games::linavo
