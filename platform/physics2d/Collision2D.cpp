/*
 * Reaches the other object through its collider, which must not be null.
 */
#include "platform/physics2d/Collision2D.h"

#include "platform/physics2d/Collider2D.h"

namespace platform {

GameObject& Collision2D::GetGameObject() const { return collider->GetGameObject(); }

}  // namespace platform
