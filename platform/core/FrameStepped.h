#pragma once

namespace platform {

// A component that an engine step advances each frame while it is registered (animators in the
// animation step, audio sources in the audio step).
class FrameStepped {
public:
    virtual ~FrameStepped() = default;
    virtual void Advance(float deltaTime) = 0;
};

}  // namespace platform
