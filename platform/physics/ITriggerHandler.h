#pragma once

namespace platform {

class Collider;

// A component that hears its object's 3D collider (or one its object's body carries) overlap
// another where either is a trigger; the events come as ICollisionHandler's do. A trigger meets the
// colliders of dynamic and kinematic bodies, those that move themselves (character controllers) and
// those without a body on objects a character controller carries; two colliders that stand still
// never meet.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace platform
