#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

namespace platform {

// The transform of a UI object: a rectangle placed within its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta. Units are the parent's local units (canvas units under a
// canvas); y points up.
//
// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right); they
// span the anchor rectangle. offsetMin and offsetMax are the distances of this rectangle's bottom-left
// and top-right corners from the anchor rectangle's bottom-left and top-right corners:
//   offsetMin = anchoredPosition - sizeDelta * pivot
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
// The pivot (a fraction of this rectangle) is the local origin: the local position is the anchor
// reference point plus the anchored position, so moving or resizing the parent moves the child.
// A RectTransform under a parent that is not one sees a parent rectangle of zero size at its origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // Anchors and pivot at the centre, a 100 x 100 rectangle, the local pose of a new object.
    explicit RectTransform(GameObject& owner);
    ~RectTransform() override;

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 anchorMin);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 anchorMax);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // Setting one offset keeps the other corner where it is.
    glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 offsetMin);
    glm::vec2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMax(glm::vec2 offsetMax);

    // The rectangle in local units: (-pivot * size, size).
    Rect GetRect() const;
    glm::vec2 Size() const { return size_; }

    // Gives the rectangle this size along the axis, with the anchors and the pivot's place kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge (both anchors on that edge for the axis) at `inset`
    // from it, `size` long along the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> LocalCorners() const;
    std::array<glm::vec3, 4> WorldCorners() const;

    // Moving the local position moves the anchored position with it (z is kept as given).
    void SetLocalPosition(glm::vec3 position) override;

    // Called by GameObject::AddRectTransform: the local pose and watchers of the plain transform this one replaces.
    void TakeOver(Transform& previous);

protected:
    void OnParentChanged() override;
    void OnAncestorParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class LayoutRebuilder;

    // The parent's rectangle in its local units (zero size at its origin for a non-rect parent).
    Rect ParentRect() const;
    // Where anchoredPosition (0, 0) puts the pivot in the parent's local units.
    glm::vec2 AnchorReference() const;
    // Recomputes the size and the local position from the anchored values, then the children's.
    void Refresh();
    void RefreshChildren();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 size_{100.0f, 100.0f};
    bool layoutQueued_ = false;  // in the layout rebuilder's queue
};

}  // namespace platform
