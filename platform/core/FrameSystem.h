#pragma once

namespace platform {

// An engine part that the frame loop drives besides components: physics in the fixed step,
// a render backend in the render step.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void Render() {}
};

}  // namespace platform
