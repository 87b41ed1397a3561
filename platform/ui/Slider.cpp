/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle within
 * their parents. A press or drag becomes a fraction of the track's length, then a value; Set
 * limits it, updates the visuals and notifies listeners if it changed. Values run from the left or
 * bottom unless the direction reverses them, which is handled both when reading the pointer and
 * when placing the rectangles.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Null when there is no rectangle, no parent, or a parent without a RectTransform.
RectTransform* ParentRect(const RectTransform* rect) {
    const Transform* parent = rect ? rect->Parent() : nullptr;
    return parent ? parent->GetGameObject().GetRectTransform() : nullptr;
}

// True means the value was rejected and the caller must stop.
bool Refuse(float value, const char* operation) {
    if (std::isfinite(value)) return false;
    EngineLog::Warning(fmt::format("Slider.{}: {} is not a finite number; nothing changed", operation, value));
    return true;
}

}  // namespace

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float minValue) {
    if (Refuse(minValue, "SetMinValue")) return;
    minValue_ = minValue;
    Set(value_, true);
    // Set returns early when the value is unchanged, yet a new range still moves its fraction: 5
    // in 0..10 stands at 0.5, but in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float maxValue) {
    if (Refuse(maxValue, "SetMaxValue")) return;
    maxValue_ = maxValue;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (Refuse(normalized, "SetNormalizedValue")) return;
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base runs first, so the control is selected and marked pressed before the value can
    // change.
    Selectable::OnPointerDown(eventData);
    if (!MayDrag(eventData)) return;
    offset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect.Get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.PressEventCamera())) {
        // Pressed on the handle: it keeps its place under the pointer instead of jumping to it.
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, eventData.PressEventCamera(), local)) {
            // UpdateDrag subtracts this grip, measured from the handle's pivot. The press itself
            // leaves the value alone.
            offset_ = local;
        }
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    // Brings the stored value into the range without notifying listeners.
    Set(value_, false);
    UpdateVisuals();
}

int Slider::Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

bool Slider::ReverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

RectTransform* Slider::TrackRect() const {
    // The handle's parent is preferred as the track; the fill's parent serves a slider without
    // one.
    if (RectTransform* track = ParentRect(handleRect.Get())) return track;
    return ParentRect(fillRect.Get());
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActiveAndEnabled() && IsInteractable() && IsPrimaryButton(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = TrackRect();
    if (!track) return;
    const int axis = Axis();
    const float length = track->Size()[axis];
    if (!(length > 0.0f)) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, eventData.PressEventCamera(), local)) return;
    // Moves the origin from the track's pivot to its bottom-left corner, so positions run from 0
    // to the length. On a track of 200, a point at 50 with no grip offset gives 0.25, or 0.75 when
    // reversed.
    local -= track->GetRect().Min();
    const float fraction = std::clamp((local - offset_)[axis] / length, 0.0f, 1.0f);
    SetNormalizedValue(ReverseValue() ? 1.0f - fraction : fraction);
}

void Slider::Set(float value, bool notify) {
    if (Refuse(value, "SetValue")) return;
    const float clamped = Clamp(value);
    // Dragging past an end or within one whole step therefore raises no repeated events.
    if (clamped == value_) return;
    value_ = clamped;
    // The visuals come first, so a listener finds them already matching the new value.
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::Clamp(float value) const {
    // The minimum wins while a range is being set up upside down (a new minimum above the old maximum).
    const float clamped = value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float position = ReverseValue() ? 1.0f - NormalizedValue() : NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        // The fill grows from the end where the value starts: a normalized value of 0.25 spans
        // 0..0.25, or 0.75..1 when reversed.
        if (ReverseValue()) {
            anchorMin[axis] = position;
        } else {
            anchorMax[axis] = position;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        // Both anchors share one fraction, so the handle's length along the axis comes from its
        // size delta alone, while across the axis it stretches with the track.
        anchorMin[axis] = position;
        anchorMax[axis] = position;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

}  // namespace platform
