#pragma once

namespace platform {

// A component that takes the click-as-button notification of its object's 2D collider: mouse button
// 0 (or the first touch standing in for it) pressed and released over the same collider.
class IMouseAsButtonHandler {
public:
    virtual ~IMouseAsButtonHandler() = default;
    virtual void OnMouseUpAsButton() = 0;
};

}  // namespace platform
