/*
 * Adds two-finger gestures to the one-finger touch area. The pointer events count fingers and
 * decide when a pair starts and ends, while Update polls either the pair or the single finger,
 * never both in one frame. The pinch states live in the base's detectionState_, so a starting pair
 * replaces the one-finger press and EndPress clears both kinds. ProcessPinch splits each finger's
 * movement into parts along and across the line between them and from these raises distance
 * events, midpoint events or both.
 */
#include "games/voxel/input/VoxelPainterInputEvents.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/ui/PointerEventData.h"

namespace games::voxel {
namespace {

// A zero vector stays zero.
glm::vec2 Direction(glm::vec2 vector) {
    const float length = glm::length(vector);
    return length > 0.0f ? vector / length : glm::vec2(0.0f);
}

glm::vec2 Midpoint(const platform::Touch& touch1, const platform::Touch& touch2) { return (touch1.position + touch2.position) * 0.5f; }

}  // namespace

void VoxelPainterInputEvents::Update() {
    if (Pinching()) {
        TrackPinch();
    } else {
        TrackFinger();
    }
}

void VoxelPainterInputEvents::OnDisable() {
    TouchGestureArea::OnDisable();
    // The count restarts with the state; OnPointerUp keeps it from going below zero when a finger
    // pressed before the disable lifts later.
    touchCount_ = 0;
}

void VoxelPainterInputEvents::OnPointerDown(platform::PointerEventData& eventData) {
    ++touchCount_;
    // A finger that begins a press is never the second of a pinch, even when another finger is still
    // down from an ended one.
    if (BeginPress(eventData) || touchCount_ != 2) return;
    // The pair starts whatever one-finger state the first press had reached, even a holding long
    // press. pointerId_ keeps naming the first finger. A third finger makes the count 3 and
    // changes nothing here.
    detectionState_ = DetectionState::PinchStarted;
    secondPointerId_ = eventData.pointerId;
    UpdateVirtualAxes(glm::vec3(0.0f));  // the one-finger movement is over
}

void VoxelPainterInputEvents::OnPointerUp(platform::PointerEventData& eventData) {
    touchCount_ = std::max(0, touchCount_ - 1);
    // The release reaches the area before the frame's update sees the touch end, so the pair ends here.
    if (Pinching() && (eventData.pointerId == pointerId_ || eventData.pointerId == secondPointerId_)) OnPinchEnded.Invoke();
    // This must follow the pinch test, because EndPress sets the state to None. Lifting the pair's
    // first finger raises OnPinchEnded and then OnDragEnded, lifting the second only OnPinchEnded;
    // the finger left down is not followed again without a new press.
    if (EndPress(eventData)) OnDragEnded.Invoke();
}

void VoxelPainterInputEvents::ProcessPinch(const platform::Touch& touch1, const platform::Touch& touch2) {
    const glm::vec2 along1 = GetOrtogonalProjection(touch1.position, touch2.position, touch1.deltaPosition, touch2.deltaPosition);
    const glm::vec2 along2 = GetOrtogonalProjection(touch2.position, touch1.position, touch2.deltaPosition, touch1.deltaPosition);
    const glm::vec2 sideways1 = touch1.deltaPosition - along1;
    const glm::vec2 sideways2 = touch2.deltaPosition - along2;
    // Along the line: against each other (or one still) is a pinch, the same way is a move.
    if (glm::dot(Direction(along1), Direction(along2)) <= 0.0f) {
        PinchDirectionResolver(touch1, touch2);
    } else {
        PinchTranslationResolver(touch1, touch2);
    }
    // Sideways parts of zero give a dot product of 0 and pass, so fingers moving straight apart
    // report their midpoint as well as their distance. Fingers circling each other have opposite
    // sideways parts and fail this test.
    if (glm::dot(Direction(sideways1), Direction(sideways2)) >= 0.0f) PinchTranslationResolver(touch1, touch2);
}

glm::vec2 VoxelPainterInputEvents::GetOrtogonalProjection(glm::vec2 position1, glm::vec2 position2, glm::vec2 delta1, glm::vec2 delta2) {
    // Subtracting the deltas gives the line as it was before this frame's movement.
    const glm::vec2 line = (position2 - delta2) - (position1 - delta1);
    const float lineLength = glm::length(line);
    if (lineLength <= 0.0f) return glm::vec2(0.0f);
    const float deltaLength = glm::length(delta1);
    const float lengths = lineLength * deltaLength;
    // For a line of (30, 40) and a delta of (10, 0) the ratio is 300 / 500 = 0.6, and the result
    // is 0.6 * 10 along the line, (3.6, 4.8). The clamp keeps rounding from pushing the ratio
    // outside acos's range, and a vanishing product skips the division.
    const float angle = lengths < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(line, delta1) / lengths, -1.0f, 1.0f));
    return std::cos(angle) * deltaLength * line / lineLength;
}

void VoxelPainterInputEvents::PinchDirectionResolver(const platform::Touch& touch1, const platform::Touch& touch2) {
    const float now = glm::distance(touch1.position, touch2.position);
    const float before = glm::distance(touch1.position - touch1.deltaPosition, touch2.position - touch2.deltaPosition);
    // An unchanged distance sends no event and leaves the state alone. Fingers going from 100 to
    // 110 pixels apart send 10.
    if (now == before) return;
    OnPinchMoved.Invoke(now - before);
    detectionState_ = DetectionState::PinchMoved;
}

// When both resolvers act in one frame this one runs last, so the state ends as
// PinchCenterChanged.
void VoxelPainterInputEvents::PinchTranslationResolver(const platform::Touch& touch1, const platform::Touch& touch2) {
    OnPinchCenterMoved.Invoke(Midpoint(touch1, touch2));
    detectionState_ = DetectionState::PinchCenterChanged;
}

bool VoxelPainterInputEvents::RaisesDragEvent(glm::vec2 position) const {
    const glm::vec2 moved = position - previousTouchPos_;
    // Compares squared lengths, so the threshold is a movement of 0.00001 pixels: in effect, any
    // movement at all.
    return glm::dot(moved, moved) >= 1e-10f;
}

bool VoxelPainterInputEvents::Pinching() const {
    // A new pinch state has to be listed here, or Update would hand the pair to the one-finger
    // tracking.
    switch (detectionState_) {
        case DetectionState::PinchStarted:
        case DetectionState::PinchIdle:
        case DetectionState::PinchMoved:
        case DetectionState::PinchCenterChanged:
            return true;
        default:
            return false;
    }
}

// Both fingers of the pair this frame; nothing while either touch is gone.
void VoxelPainterInputEvents::TrackPinch() {
    const std::optional<platform::Touch> touch1 = FindTouch(pointerId_);
    const std::optional<platform::Touch> touch2 = FindTouch(secondPointerId_);
    if (!touch1 || !touch2) return;
    // The pair's first tracked frame only announces the start; movement in that frame raises no
    // pinch event.
    if (detectionState_ == DetectionState::PinchStarted) {
        OnPinchStart.Invoke(Midpoint(*touch1, *touch2));
        detectionState_ = DetectionState::PinchIdle;
    } else if (touch1->phase == platform::TouchPhase::Moved || touch2->phase == platform::TouchPhase::Moved) {
        ProcessPinch(*touch1, *touch2);
    } else if (touch1->phase == platform::TouchPhase::Stationary && touch2->phase == platform::TouchPhase::Stationary) {
        detectionState_ = DetectionState::PinchIdle;
    }
}

}  // namespace games::voxel
