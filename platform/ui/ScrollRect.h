#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class RectTransform;

// A scroll view: a pointer drags the content rectangle within the viewport (this object's rectangle
// when none is set). Elastic movement lets the content be pulled past its edges and springs it back
// (a critically damped spring of `elasticity` seconds); Clamped keeps it inside; Unrestricted lets
// it go. After a drag the content keeps the drag's velocity, slowed to `decelerationRate` of it
// per second. The movement runs in LateUpdate with the unscaled frame time, and OnValueChanged gets
// the normalized position whenever the content moved or a rectangle changed size (and at the first
// LateUpdate).
//
// A child that takes drags itself can hand them on: call OnBeginDrag, OnDrag and OnEndDrag with its
// event data.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    RectTransform& ViewRect() const;
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity);
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // 0 at the content's left (bottom) edge, 1 at its right (top) edge; outside 0..1 while overscrolled.
    glm::vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPositionOnAxis(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPositionOnAxis(position, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPositionOnAxis(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPositionOnAxis(position, 1); }
    Event<glm::vec2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

    // How far content pulled `overStretching` past an edge of a view `viewSize` long shows past it.
    static float RubberDelta(float overStretching, float viewSize);

private:
    Rect ViewBounds() const;
    // The content's rectangle in the viewport's units; content smaller than the view counts as the
    // view's size, placed by the content's pivot.
    Rect ContentBounds(const Rect& view) const;
    glm::vec2 CalculateOffset(const Rect& view, const Rect& contentBounds, glm::vec2 delta) const;
    float NormalizedPositionOnAxis(int axis) const;
    void SetNormalizedPositionOnAxis(float position, int axis);
    void SetContentAnchoredPosition(glm::vec2 position);
    void UpdatePrevData();

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStartLocalCursor_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    Event<glm::vec2> onValueChanged_;
};

}  // namespace platform
