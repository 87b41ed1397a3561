/*
 * Both getters go through `collider`, which must not be null when they are called.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace platform {

GameObject& Collision::GetGameObject() const { return collider->GetGameObject(); }

Transform& Collision::GetTransform() const { return collider->GetTransform(); }

}  // namespace platform
