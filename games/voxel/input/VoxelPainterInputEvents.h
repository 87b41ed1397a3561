#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "games/voxel/input/TouchGestureArea.h"
#include "platform/core/Event.h"
#include "platform/input/Touch.h"

namespace games::voxel {

enum class VoxelPainterDetectionState : int32_t {
    UnknowBegin = 0,
    LongPressCandidate = 1,
    TapDetected = 2,  // never entered
    LongPressDetected = 3,
    Failed = 4,
    PinchStarted = 5,
    PinchIdle = 6,
    PinchMoved = 7,
    PinchCenterChanged = 8,
    None = 9,
};

// The painter's full-screen touch area: one finger as in the first-person games (with a longer tap
// time, drag events only when the finger moved, and the end of each drag), and two fingers that
// pinch (their distance changes) or move together (their midpoint travels).
class VoxelPainterInputEvents : public TouchGestureArea<VoxelPainterDetectionState> {
public:
    using DetectionState = VoxelPainterDetectionState;

    platform::Event<> OnDragEnded;
    platform::Event<glm::vec2> OnPinchStart;        // the fingers' midpoint
    platform::Event<float> OnPinchMoved;            // pixels the fingers moved apart (negative: together)
    platform::Event<glm::vec2> OnPinchCenterMoved;  // the fingers' midpoint
    platform::Event<> OnPinchEnded;

    VoxelPainterInputEvents() : TouchGestureArea("VoxelPainterInputEvents", 0.5f) {}

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

    void ProcessPinch(const platform::Touch& touch1, const platform::Touch& touch2);
    // The part of delta1 along the line between the fingers' previous positions; zero when the
    // fingers were at one point.
    static glm::vec2 GetOrtogonalProjection(glm::vec2 position1, glm::vec2 position2, glm::vec2 delta1, glm::vec2 delta2);
    void PinchDirectionResolver(const platform::Touch& touch1, const platform::Touch& touch2);
    void PinchTranslationResolver(const platform::Touch& touch1, const platform::Touch& touch2);

protected:
    bool RaisesDragEvent(glm::vec2 position) const override;
    void PressFailed() override { OnDragEnded.Invoke(); }

private:
    bool Pinching() const;
    void TrackPinch();

    int secondPointerId_ = 0;
    int touchCount_ = 0;  // pointers down, counted by the pointer events
};

}  // namespace games::voxel
