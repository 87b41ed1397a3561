#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A value between a minimum and a maximum that a pointer sets by pressing or dragging along the
// slider's track. The track is the handle's parent rectangle (else the fill's); the fill stretches
// from the start of the track to the value and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    float MinValue() const { return minValue_; }
    void SetMinValue(float minValue);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return value_; }
    // Clamped to the range (rounded with whole numbers); runs OnValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    int Axis() const;
    bool ReverseValue() const;
    RectTransform* TrackRect() const;
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    glm::vec2 offset_{0.0f};  // where on the handle the press landed
    Event<float> onValueChanged_;
};

}  // namespace platform
