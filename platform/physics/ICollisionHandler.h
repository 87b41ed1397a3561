#pragma once

namespace platform {

struct Collision;

// A component that hears its object's 3D collider (or one its object's body carries) touch another
// solid collider: Enter in the fixed step where they first touch, Stay in every later step while
// they touch and one of their bodies is awake, Exit in the step after they parted (or after either
// collider was disabled, deactivated or lost its body). Events come after the physics step, so a
// handler may create, change, disable or destroy bodies and colliders; an object destroyed gets no
// further events, and nor does the one it touched about it.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace platform
