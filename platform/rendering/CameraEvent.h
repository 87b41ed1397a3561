#pragma once

namespace platform {

// The points of a camera's drawing where its command buffers run, in order. After the clear:
// BeforeForwardOpaque; the opaque queues; AfterForwardOpaque; BeforeForwardAlpha; the transparent
// queues; AfterForwardAlpha; BeforeImageEffects; AfterImageEffects; AfterEverything (its last step).
enum class CameraEvent {
    BeforeForwardOpaque,
    AfterForwardOpaque,
    BeforeForwardAlpha,
    AfterForwardAlpha,
    BeforeImageEffects,
    AfterImageEffects,
    AfterEverything,
};

inline constexpr int kCameraEventCount = static_cast<int>(CameraEvent::AfterEverything) + 1;

}  // namespace platform
