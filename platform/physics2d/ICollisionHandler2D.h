#pragma once

namespace platform {

struct Collision2D;

// A component that hears its object's 2D collider touch another solid collider: Enter in the fixed
// step where they first touch, Stay in every later step while they touch and one of their bodies is
// awake, Exit in the step after they parted (or after either collider was disabled, deactivated or
// lost its body). Events come after the physics step, so a handler may create, change, disable or
// destroy bodies and colliders; an object destroyed gets no further events, and nor does the one it
// touched about it.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace platform
