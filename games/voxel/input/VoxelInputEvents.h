#pragma once

#include <cstdint>

#include "games/voxel/input/TouchGestureArea.h"

namespace games::voxel {

enum class VoxelInputDetectionState : int32_t {
    UnknowBegin = 0,
    LongPressCandidate = 1,
    TapDetected = 2,  // never entered
    LongPressDetected = 3,
    Failed = 4,
    None = 5,
};

// The first-person voxel games' full-screen touch area: taps build, long presses break, and the
// finger's movement turns the view through the two axes. Put it on a full-screen raycast target.
class VoxelInputEvents : public TouchGestureArea<VoxelInputDetectionState> {
public:
    using DetectionState = VoxelInputDetectionState;

    VoxelInputEvents() : TouchGestureArea("VoxelInputEvents", 0.2f) {}

    void Update() override { TrackFinger(); }
    void OnPointerDown(platform::PointerEventData& eventData) override { BeginPress(eventData); }
    void OnPointerUp(platform::PointerEventData& eventData) override { EndPress(eventData); }
};

}  // namespace games::voxel
