#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxis.h"
#include "platform/ui/EventInterfaces.h"

namespace games::voxel {

// The one-finger half of the voxel games' full-screen touch areas: it follows the finger that pressed
// first, tells a tap from a long press and turns the finger's movement into two virtual axes. The
// state enumeration is the area's own (each area numbers its states); it names at least UnknowBegin,
// LongPressCandidate, LongPressDetected, Failed and None. Made for VoxelInputEvents and
// VoxelPainterInputEvents only.
template <class DetectionState>
class TouchGestureArea : public platform::Component, public platform::IPointerDownHandler, public platform::IPointerUpHandler {
public:
    enum class LongPressState : int32_t { Begin = 0, Hold = 1, Detected = 2, Failed = 3, End = 4 };

    // Serialized.
    float _maxTapInterval;              // s: a press held longer is no tap
    float _maxTapDragDelta = 0.1f;      // share of the screen width the finger may move in a press
    float _longPressStartDelay = 1.0f;  // s: press time after which the long press holds
    float _sensitivity = 1.0f;          // factor on the axis values
    float _referenceWidth = 1920.0f;    // screen width at which a pixel of movement is one axis unit
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    platform::Event<glm::vec2> OnTap;  // the press position of a tap
    platform::Event<LongPressState, glm::vec2> OnLongPress;
    platform::Event<float> OnLongPressProgress;  // 0..1 over the long-press delay
    platform::Event<glm::vec2> OnDragEvent;      // the tracked finger's position

    // The allowance in pixels and the axis scale, from the screen's width.
    void Start() override;
    void OnEnable() override { CreateVirtualAxes(); }
    void OnDisable() override;

    void CreateVirtualAxes();
    void UpdateVirtualAxes(glm::vec3 value) const {
        horizontalAxis_.Update(value.x);
        verticalAxis_.Update(value.y);
    }
    // Whether a finger this far from its press still counts as not moved: the allowance until the
    // long press first holds, twice that afterwards.
    bool ValidateMaxDrag(float distance) const { return distance <= (isFirstLongPress_ ? dragAllowance_ : 2.0f * dragAllowance_); }

    DetectionState State() const { return detectionState_; }

protected:
    // The label names the area in log lines.
    TouchGestureArea(const char* typeLabel, float maxTapInterval) : _maxTapInterval(maxTapInterval), typeLabel_(typeLabel) {}

    // Starts following the pointer, unless one is followed already; false when it was ignored.
    bool BeginPress(const platform::PointerEventData& eventData);
    // The frame of the followed finger: drag, long-press progress and states, axes. Nothing while no
    // finger is followed or its touch is gone.
    void TrackFinger();
    // Ends the press. A release of the followed finger ends it with its events (a cancelled touch is
    // no tap); the release of any other finger ends the following silently. Either way the axes stop,
    // since no frame moves them any more. Returns whether it was the followed finger.
    bool EndPress(const platform::PointerEventData& eventData);

    // Whether this frame's position is sent as a drag event.
    virtual bool RaisesDragEvent(glm::vec2 /*position*/) const { return true; }
    // Called right after the press failed by moving too far.
    virtual void PressFailed() {}

    // This frame's touch of the finger, if it is on the screen.
    static std::optional<platform::Touch> FindTouch(int fingerId);

    DetectionState detectionState_ = DetectionState::None;
    int pointerId_ = 0;
    glm::vec2 previousTouchPos_{0.0f};

private:
    void DetectPress(glm::vec2 position);

    const char* typeLabel_;
    float startTime_ = 0.0f;
    glm::vec2 startPosition_{0.0f};
    bool isFirstLongPress_ = false;
    float dragAllowance_ = 0.0f;  // pixels
    float aspectSensitivity_ = 0.0f;
    platform::VirtualAxis horizontalAxis_{"Horizontal"};
    platform::VirtualAxis verticalAxis_{"Vertical"};
};

}  // namespace games::voxel
