/*
 * Moves a content rectangle inside a view in answer to drags, wheel input and its own velocity.
 * The drag and scroll handlers place the content at once; LateUpdate then springs it back, lets it
 * coast or clamps it, samples the drag's velocity and reports changes. All of them measure the
 * content in the view's local units through ContentBounds and ask CalculateOffset for the shift
 * that closes a gap at an edge. The prev fields hold the state last reported, and the drag
 * velocity is measured against them.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Gaps and hidden lengths up to this size count as none, so rounding errors don't start the spring
// or get divided by.
constexpr float kOffsetEpsilon = 0.001f;
constexpr float kStopSpeed = 1.0f;  // units per second below which movement stops

bool IsLeftButton(const PointerEventData& eventData) { return eventData.button == PointerEventData::InputButton::Left; }

// A critically damped spring from `current` toward `target`, reaching it in about `smoothTime`
// seconds (Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smooth time is zero. The polynomial below approximates
    // e^x: for 0.1 s and a 0.02 s frame, omega is 20, x is 0.4 and decay about 0.67, so a value at
    // rest at 0 with target 10 moves to about 0.62 in the first step.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // never overshoot
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return *view;
    return GetRectTransform();
}

void ScrollRect::SetVelocity(glm::vec2 velocity) {
    // A NaN would survive the slowdown in LateUpdate and spread into the content's position.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        EngineLog::Warning("ScrollRect.SetVelocity: the velocity is not finite; it stays as it was");
        return;
    }
    velocity_ = velocity;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (!(viewSize > 0.0f)) return 0.0f;
    // The result approaches the view size but stays below it: a pull of 100 in a view of 100 gives
    // (1 - 1 / 1.55) * 100, about 35.5.
    const float pulled = (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -pulled : pulled;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (IsLeftButton(eventData)) velocity_ = glm::vec2(0.0f);  // a touch stops the content
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    if (!IsLeftButton(eventData) || !IsActiveAndEnabled() || !moved) return;
    pointerStartLocalCursor_ = glm::vec2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, eventData.PressEventCamera(),
                                                             pointerStartLocalCursor_);
    // OnDrag works from this start position and the starting cursor rather than adding up steps,
    // so what the edges hold back is regained when the pointer returns.
    contentStartPosition_ = moved->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    if (!dragging_ || !IsLeftButton(eventData) || !IsActiveAndEnabled() || !moved) return;
    glm::vec2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, eventData.PressEventCamera(), cursor)) {
        return;
    }
    glm::vec2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    const Rect view = ViewBounds();
    // The bounds are measured where the content is now, so the delta has to be relative to its
    // current position, not to the start of the drag.
    const glm::vec2 offset = CalculateOffset(view, ContentBounds(view), position - moved->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly on the edge, where Clamped leaves it. Elastic
    // gives part of the pull back: content 100 above its edge in a view 100 high has offset -100,
    // and subtracting RubberDelta's -35.5 leaves it 35.5 past the edge.
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the pointer less and less, like a rubber band.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (IsLeftButton(eventData)) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* moved = content.Get();
    if (!IsActiveAndEnabled() || !moved) return;
    glm::vec2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the user shows what is above
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
    // scroll a vertical list: (3, 1) scrolls it by 3.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = moved->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) {
        const Rect view = ViewBounds();
        position += CalculateOffset(view, ContentBounds(view), position - moved->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    // Makes the spring in the next LateUpdate three times slower, so it fights less against
    // continued wheel input.
    scrolling_ = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) return;
    const float deltaTime = Time::UnscaledDeltaTime();
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds(view);
    const glm::vec2 offset = CalculateOffset(view, bounds, glm::vec2(0.0f));
    // During a drag OnDrag owns the position, so neither spring nor inertia may move the content.
    if (!dragging_ && deltaTime > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        const glm::vec2 start = moved->AnchoredPosition();
        glm::vec2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            // The axes are handled separately: one can spring back from its edge while the other
            // still coasts.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                position[axis] = SmoothDamp(start[axis], start[axis] + offset[axis], speed, smoothTime, deltaTime);
                if (std::abs(speed) < kStopSpeed) {
                    // Nearly there (a fifth of a unit at most): rest on the edge instead of creeping toward it.
                    position[axis] = start[axis] + offset[axis];
                    speed = 0.0f;
                }
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the frame time makes the slowdown independent of the frame
                // rate: at 0.135, a speed of 1000 falls to 135 after one second, however many
                // frames that takes. The clamp keeps a rate above 1 from speeding the content up
                // and a negative one from producing NaN.
                velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), deltaTime);
                if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // The bounds were taken before the move, so the whole step since then is passed as the
        // delta.
        if (movementType == MovementType::Clamped) position += CalculateOffset(view, bounds, position - start);
        SetContentAnchoredPosition(position);
    }
    // Blends toward the speed of this frame's drag, so one jerky frame doesn't decide the speed
    // after release. A 0.02 s frame takes over a fifth of the difference; frames of 0.1 s or more
    // take all of it. This must run before UpdatePrevData replaces the previous position.
    if (dragging_ && inertia && deltaTime > 0.0f) {
        const glm::vec2 dragVelocity = (moved->AnchoredPosition() - prevPosition_) / deltaTime;
        velocity_ += (dragVelocity - velocity_) * std::min(deltaTime * 10.0f, 1.0f);
    }
    const Rect movedBounds = ContentBounds(view);
    if (view != prevViewBounds_ || movedBounds != prevContentBounds_ || moved->AnchoredPosition() != prevPosition_) {
        // Stored before the listeners run, so content moved by a listener counts as a new change
        // in the next LateUpdate.
        UpdatePrevData();
        onValueChanged_.Invoke(NormalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    // A drag flag left set would hold back spring and inertia once the object is enabled again.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = glm::vec2(0.0f);
}

Rect ScrollRect::ViewBounds() const { return ViewRect().GetRect(); }

Rect ScrollRect::ContentBounds(const Rect& view) const {
    const RectTransform* moved = content.Get();
    if (!moved) return {};
    // The corners go through world space, so scale and rotation between content and view are
    // accounted for; the result is the axis-aligned box around them.
    const glm::mat4 toView = ViewRect().WorldToLocalMatrix();
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : moved->WorldCorners()) {
        const glm::vec2 point(toView * glm::vec4(corner, 1.0f));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    glm::vec2 size = max - min;
    glm::vec2 center = (min + max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.Size()[axis] - size[axis];
        if (excess <= 0.0f) continue;
        // Padding goes to the side away from the pivot: content 60 high in a view of 100 with its
        // pivot at the top moves the centre down by 20, which keeps the top edge and adds 40
        // below. Short content thus rests against its pivot's side.
        center[axis] -= excess * (moved->Pivot()[axis] - 0.5f);
        size[axis] = view.Size()[axis];
    }
    return Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
}

glm::vec2 ScrollRect::CalculateOffset(const Rect& view, const Rect& contentBounds, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool allowed[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis]) continue;
        const float min = contentBounds.Min()[axis] + delta[axis];
        const float max = contentBounds.Max()[axis] + delta[axis];
        const float minOffset = view.Min()[axis] - min;  // below 0: a gap before the content's start
        const float maxOffset = view.Max()[axis] - max;  // above 0: a gap after the content's end
        // ContentBounds makes the content at least as long as the view, so apart from rounding
        // just one end can show a gap. With a view of 0..100 and content of 0..300 moved by 30,
        // the start lies at 30 and the offset is -30.
        if (minOffset < -kOffsetEpsilon) {
            offset[axis] = minOffset;
        } else if (maxOffset > kOffsetEpsilon) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

float ScrollRect::NormalizedPositionOnAxis(int axis) const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds(view);
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // With nothing hidden there is no length to divide by, so the answer is one end or the other.
    if (hidden <= kOffsetEpsilon) return view.Min()[axis] > bounds.Min()[axis] ? 1.0f : 0.0f;
    // A view of 0..100 over content of -50..250 hides 200, and 50 of it lies before the view:
    // 0.25.
    return (view.Min()[axis] - bounds.Min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPositionOnAxis(float position, int axis) {
    if (!std::isfinite(position)) {
        EngineLog::Warning("ScrollRect.SetNormalizedPosition: the position is not finite; the content stays where it is");
        return;
    }
    RectTransform* moved = content.Get();
    if (!moved) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds(view);
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPositionOnAxis: 0.25 with 200 hidden puts the content's start 50
    // before the view's. Values outside 0..1 are accepted and overscroll the content.
    const float wantedMin = view.Min()[axis] - position * hidden;
    glm::vec2 anchored = moved->AnchoredPosition();
    const float target = anchored[axis] + wantedMin - bounds.Min()[axis];
    // A move this small is skipped, and the velocity is then kept too.
    if (std::abs(anchored[axis] - target) <= 0.01f) return;
    anchored[axis] = target;
    moved->SetAnchoredPosition(anchored);
    velocity_[axis] = 0.0f;
}

// The content must be set; the callers check it first. A disabled axis keeps its current position
// whatever was asked for.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* moved = content.Get();
    const glm::vec2 current = moved->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) moved->SetAnchoredPosition(position);
}

void ScrollRect::UpdatePrevData() {
    const Rect view = ViewBounds();
    const RectTransform* moved = content.Get();
    prevPosition_ = moved ? moved->AnchoredPosition() : glm::vec2(0.0f);
    prevViewBounds_ = view;
    prevContentBounds_ = ContentBounds(view);
}

}  // namespace platform
