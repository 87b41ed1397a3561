/*
 * Reads the body and the transform from the hit's collider, with null when there is none.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace platform {

Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }

Transform* RaycastHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace platform
