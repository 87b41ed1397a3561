/*
 * Enters a collider into the physics world while it is enabled, and reads its body through the
 * binding, if there is one.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/physics2d/ColliderBinding2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace platform {

// Defined here, where ColliderBinding2D is complete, because the unique_ptr member must be able to
// delete it.
Collider2D::Collider2D() = default;

Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::AttachedRigidbody() const { return binding_ ? binding_->Body() : nullptr; }

void Collider2D::OnEnable() { PhysicsWorld2D::Current().AddCollider(*this); }

void Collider2D::OnDisable() { PhysicsWorld2D::Current().RemoveCollider(*this); }

}  // namespace platform
