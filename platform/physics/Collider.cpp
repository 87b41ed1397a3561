/*
 * Ties a collider to the physics world: enabling and disabling add and remove it there, and a
 * change of trigger flag, material or layer marks its binding stale. Without a binding a change is
 * only stored, and the next binding reads it when it is built.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderBinding.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Defined here, where ColliderBinding is a complete type, as the unique_ptr member needs.
Collider::Collider() = default;

Collider::~Collider() = default;

Bounds Collider::GetBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorldMatrix()); }

Rigidbody* Collider::AttachedRigidbody() const { return binding_ ? binding_->Body() : nullptr; }

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ValuesChanged();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    ValuesChanged();
}

void Collider::ValuesChanged() {
    if (binding_) binding_->MarkStale();
}

void Collider::OnLayerChanged() { ValuesChanged(); }

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().RemoveCollider(*this); }

}  // namespace platform
