#include "games/linavo/Line.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace games::linavo {

void Line::UpdateLine(glm::vec2 mousePos) {
    if (points.empty() || glm::distance(points.back(), mousePos) > kMinPointDistance) SetPoint(mousePos);
}

void Line::SetPoint(glm::vec2 point) {
    points.push_back(point);
    if (platform::LineRenderer* renderer = lineToRender.Get()) renderer->AddPosition(glm::vec3(Local(point), 0.0f));
    if (points.size() >= 2) ExtendCollider();
}

bool Line::DestroyLineIfInvalid() {
    if (points.size() >= kMinKeptPoints) return false;
    platform::Object::Destroy(&GetGameObject());
    return true;
}

std::vector<platform::EdgeCollider2D*> Line::Pieces() const {
    std::vector<platform::EdgeCollider2D*> pieces;
    for (const platform::Ref<platform::EdgeCollider2D>& piece : pieces_) {
        if (platform::EdgeCollider2D* alive = piece.Get()) pieces.push_back(alive);
    }
    return pieces;
}

// Piece k runs from point k * kPieceSegments to the next piece's first point; its adjacent points
// are the points just beyond its ends.
void Line::ExtendCollider() {
    const size_t last = points.size() - 1;
    const size_t piece = (last - 1) / kPieceSegments;
    const size_t first = piece * kPieceSegments;
    if (piece == pieces_.size()) {
        // Each further piece on a child of its own: a collider looks for its body among the
        // components of its object, so many on one object would cost each other every step.
        platform::EdgeCollider2D* added = piece == 0 && collider.Get()
                                              ? collider.Get()
                                              : &GetGameObject().AddChild("ColliderPiece").AddComponent<platform::EdgeCollider2D>();
        if (piece == 0) {
            added->SetAdjacentStartPoint(std::nullopt);
        } else {
            added->SetAdjacentStartPoint(Local(points[first - 1]));
            if (platform::EdgeCollider2D* before = pieces_.back().Get()) before->SetAdjacentEndPoint(Local(points[last]));
        }
        added->SetEnabled(true);  // the template's stays off until it has a line to hold
        pieces_.emplace_back(added);
    }
    if (platform::EdgeCollider2D* growing = pieces_.back().Get()) growing->SetPoints(LocalPoints(first, last));
}

std::vector<glm::vec2> Line::LocalPoints(size_t first, size_t last) const {
    std::vector<glm::vec2> local;
    local.reserve(last - first + 1);
    for (size_t i = first; i <= last; ++i) local.push_back(Local(points[i]));
    return local;
}

glm::vec2 Line::Local(glm::vec2 world) const { return glm::vec2(GetTransform().InverseTransformPoint(glm::vec3(world, 0.0f))); }

}  // namespace games::linavo
