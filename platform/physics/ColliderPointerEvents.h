#pragma once

#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Input;

// The pointer on 3D colliders, with no event system needed: what is under the pointer is the
// nearest collider a ray from the main camera through it meets (within the far plane, on the
// layers the camera draws less "Ignore Raycast"). A press of mouse button 0 remembers that collider
// and calls IMouseHandler on the active and enabled components of its object; they hear the drag
// and the release too. A collider destroyed or disabled in between gets nothing more.
class ColliderPointerEvents {
public:
    // The frame's step, run by the engine after the input step and the UI events, before Update.
    void ProcessFrame(const Input& input);

private:
    // A weak handle, so a collider destroyed before the release reads null.
    Ref<Collider> pressed_;
};

}  // namespace platform
