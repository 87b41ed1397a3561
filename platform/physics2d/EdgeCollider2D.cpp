/*
 * Holds a line's points and hands them to the shape builder as a chain. The setters check their
 * input first and change nothing when they refuse it. An accepted change raises revision_, which
 * Parameters includes, so new points show up there although the other values stay the same.
 */
#include "platform/physics2d/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/util/EngineLog.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    const bool finite = std::all_of(points.begin(), points.end(), [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    // An empty list passes the finite test, so the count is what refuses it.
    if (points.size() < 2 || !finite) {
        EngineLog::Error(
            fmt::format("EdgeCollider2D.SetPoints on '{}': a line needs two finite points or more ({} given); it stays as it was",
                        GetGameObject().Name(), points.size()));
        return;
    }
    points_ = std::move(points);
    ++revision_;
}

void EdgeCollider2D::SetAdjacentStartPoint(std::optional<glm::vec2> point) {
    if (!AcceptsAdjacent(point, "SetAdjacentStartPoint")) return;
    adjacentStart_ = point;
    ++revision_;
}

void EdgeCollider2D::SetAdjacentEndPoint(std::optional<glm::vec2> point) {
    if (!AcceptsAdjacent(point, "SetAdjacentEndPoint")) return;
    adjacentEnd_ = point;
    ++revision_;
}

bool EdgeCollider2D::AcceptsAdjacent(const std::optional<glm::vec2>& point, const char* operation) const {
    // No point is accepted too: it takes the neighbour away.
    if (!point || (std::isfinite(point->x) && std::isfinite(point->y))) return true;
    EngineLog::Error(fmt::format("EdgeCollider2D.{} on '{}': the point is not finite; refused", operation, GetGameObject().Name()));
    return false;
}

// Transforms every point, so a turned line gets a fitting box. Adjacent points are not counted, as
// they are not part of the line.
Bounds2D EdgeCollider2D::Bounds() const {
    const Transform& transform = GetTransform();
    Bounds2D bounds;
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::vec2 world(transform.TransformPoint(glm::vec3(points_[i] + offset, 0.0f)));
        // The first point sets both corners, so the box holds nothing but the line.
        bounds.min = i == 0 ? world : glm::min(bounds.min, world);
        bounds.max = i == 0 ? world : glm::max(bounds.max, world);
    }
    return bounds;
}

void EdgeCollider2D::AddShapes(ShapeBuilder2D& shapes) const { shapes.AddChain(points_, offset, adjacentStart_, adjacentEnd_); }

}  // namespace platform
