#pragma once

#include "platform/core/Ref.h"

namespace platform {

class Collider2D;
class Input;

// The click-as-button notification of 2D colliders, with no event system needed. A press of mouse
// button 0 remembers the collider under the mouse, as the main camera sees it; the release calls
// IMouseAsButtonHandler on the active and enabled components of that collider's object when the
// collider under the mouse is still the remembered one. A collider destroyed or disabled in between
// gets nothing.
class ColliderMouseEvents {
public:
    // The frame's step, run by the engine after the input step and the UI events, before Update.
    void ProcessFrame(const Input& input);

private:
    // A weak handle, so a collider destroyed before the release reads null.
    Ref<Collider2D> pressed_;
};

}  // namespace platform
