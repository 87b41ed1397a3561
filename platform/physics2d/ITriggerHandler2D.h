#pragma once

namespace platform {

class Collider2D;

// A component that hears its object's 2D collider overlap another where either is a trigger; the
// events come as ICollisionHandler2D's do. A trigger also meets the colliders of static and
// kinematic bodies; only two colliders that both lack a Rigidbody2D never meet.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace platform
