/*
 * Follows one finger from press to release and turns it into tap, long-press and drag events and
 * two axis values. BeginPress records the finger, TrackFinger does the work of each frame and
 * EndPress closes the press. All three hinge on detectionState_, where None means that no finger
 * is followed. DetectPress moves it from UnknowBegin through LongPressCandidate to
 * LongPressDetected, or to Failed. Start has to run before the first press, because the drag
 * allowance and the axis scale are zero until then.
 */
#include "games/voxel/input/TouchGestureArea.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/DeviceProfile.h"
#include "platform/ui/PointerEventData.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

template <class DetectionState>
void TouchGestureArea<DetectionState>::Start() {
    const int width = platform::EngineServices::Current().Device().screenWidth;
    if (width <= 0) {
        platform::EngineLog::Warning(
            fmt::format("{}: the screen is {} pixels wide; presses cannot move and movement turns no axis", typeLabel_, width));
        return;
    }
    // With the default fields a screen 960 pixels wide gets an allowance of 96 pixels and 2 axis
    // units per pixel, so a swipe over the same share of the width adds up to the same axis total
    // on any screen.
    dragAllowance_ = _maxTapDragDelta * static_cast<float>(width);
    aspectSensitivity_ = _referenceWidth / static_cast<float>(width);
}

// A press cut off by the disable never sees its release, so the next one starts afresh.
template <class DetectionState>
void TouchGestureArea<DetectionState>::OnDisable() {
    horizontalAxis_.Unregister();
    verticalAxis_.Unregister();
    detectionState_ = DetectionState::None;
}

// The names are read afresh on each call, so a changed name takes effect at the next enable.
template <class DetectionState>
void TouchGestureArea<DetectionState>::CreateVirtualAxes() {
    horizontalAxis_.Unregister();
    verticalAxis_.Unregister();
    horizontalAxis_ = platform::VirtualAxis(horizontalAxisName);
    verticalAxis_ = platform::VirtualAxis(verticalAxisName);
    horizontalAxis_.Register();
    verticalAxis_.Register();
}

template <class DetectionState>
bool TouchGestureArea<DetectionState>::BeginPress(const platform::PointerEventData& eventData) {
    // Failed counts as busy too: a press that moved too far keeps the area until a release or a
    // disable.
    if (detectionState_ != DetectionState::None) return false;
    detectionState_ = DetectionState::UnknowBegin;
    pointerId_ = eventData.pointerId;
    startTime_ = platform::Time::TimeSinceStart();
    // Starting the previous position at the press keeps the first frame's movement from being
    // measured from where the last finger left off.
    startPosition_ = previousTouchPos_ = eventData.position;
    isFirstLongPress_ = true;
    OnLongPress.Invoke(LongPressState::Begin, eventData.position);
    return true;
}

template <class DetectionState>
void TouchGestureArea<DetectionState>::TrackFinger() {
    if (detectionState_ == DetectionState::None) return;
    const std::optional<platform::Touch> touch = FindTouch(pointerId_);
    if (!touch) return;
    const glm::vec2 position = touch->position;
    // This has to come before previousTouchPos_ is updated, since an override may compare the new
    // position with it.
    if (RaisesDragEvent(position)) OnDragEvent.Invoke(position);
    // A failed press is no longer examined, but it still sends drag events and turns the axes
    // until it ends.
    if (detectionState_ != DetectionState::Failed) DetectPress(position);
    const glm::vec2 movement = (position - previousTouchPos_) * aspectSensitivity_ * _sensitivity;
    UpdateVirtualAxes({movement, 0.0f});
    previousTouchPos_ = position;
}

template <class DetectionState>
bool TouchGestureArea<DetectionState>::EndPress(const platform::PointerEventData& eventData) {
    const bool tracked = eventData.pointerId == pointerId_;
    UpdateVirtualAxes(glm::vec3(0.0f));
    if (tracked) {
        // Still in UnknowBegin means that no tracked frame saw the press held too long or moved
        // too far, so it is a tap. Listeners of OnLongPress get Begin, Failed, End for a tap as
        // well as for a drag that failed earlier, and Begin, Detected, Hold, End for a full long
        // press.
        if (detectionState_ == DetectionState::UnknowBegin) {
            const std::optional<platform::Touch> touch = FindTouch(eventData.pointerId);
            if (!touch || touch->phase != platform::TouchPhase::Canceled) OnTap.Invoke(startPosition_);
            OnLongPress.Invoke(LongPressState::Failed, eventData.position);
        }
        OnLongPress.Invoke(LongPressState::End, eventData.position);
    }
    // Reset after the events, so a listener that asks State() still sees how the press ended.
    detectionState_ = DetectionState::None;
    return tracked;
}

template <class DetectionState>
std::optional<platform::Touch> TouchGestureArea<DetectionState>::FindTouch(int fingerId) {
    const int count = platform::Input::TouchCount();
    for (int index = 0; index < count; ++index) {
        const platform::Touch touch = platform::Input::GetTouch(index);
        if (touch.fingerId == fingerId) return touch;
    }
    return std::nullopt;
}

// Within the allowance (or holding already) the press goes on: progress, then the tap window and
// the long-press delay; beyond it the press has failed.
template <class DetectionState>
void TouchGestureArea<DetectionState>::DetectPress(glm::vec2 position) {
    if (!ValidateMaxDrag(glm::distance(position, startPosition_)) && detectionState_ != DetectionState::LongPressDetected) {
        detectionState_ = DetectionState::Failed;
        OnLongPress.Invoke(LongPressState::Failed, position);
        PressFailed();
        return;
    }
    const float held = platform::Time::TimeSinceStart() - startTime_;
    // A delay of zero or less counts as complete at once, which also avoids the division.
    OnLongPressProgress.Invoke(std::clamp(_longPressStartDelay > 0.0f ? held / _longPressStartDelay : 1.0f, 0.0f, 1.0f));
    // One call takes at most one step. With a tap interval of 0.2 s and a delay of 1 s, Detected
    // comes in the first frame past 0.2 s and Hold in each frame from 1 s on. A delay shorter than
    // the tap interval still waits for the candidate step, so Hold then comes one frame after
    // Detected.
    if (detectionState_ == DetectionState::UnknowBegin) {
        if (held > _maxTapInterval) {
            detectionState_ = DetectionState::LongPressCandidate;
            OnLongPress.Invoke(LongPressState::Detected, position);
        }
    } else if (detectionState_ == DetectionState::LongPressCandidate || detectionState_ == DetectionState::LongPressDetected) {
        if (held >= _longPressStartDelay) {
            isFirstLongPress_ = false;
            detectionState_ = DetectionState::LongPressDetected;
            OnLongPress.Invoke(LongPressState::Hold, position);
        }
    }
}

// The member definitions are in a source file, so an area with another state enumeration needs its
// own line here to link.
template class TouchGestureArea<VoxelInputDetectionState>;
template class TouchGestureArea<VoxelPainterDetectionState>;

}  // namespace games::voxel
