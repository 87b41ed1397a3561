#pragma once

namespace platform {

// A component that takes the pointer events of its object's 3D collider: mouse button 0 (or the
// first touch standing in for it) pressed over the collider (OnMouseDown), held afterwards (OnMouseDrag
// once a frame, wherever the pointer is), released (OnMouseUp, wherever), and released over the same
// collider (OnMouseUpAsButton, after OnMouseUp).
class IMouseHandler {
public:
    virtual ~IMouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

}  // namespace platform
