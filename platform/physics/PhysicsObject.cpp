/*
 * Ties Bullet's collision objects to the engine components they stand for, through the user index
 * (a tag) and the user pointer (the component). An object must be marked before it is looked up,
 * since the lookups choose their cast by the tag alone. The shapes inside a body carry their
 * colliders in user pointers of their own, which marking does not set.
 */
#include "platform/physics/PhysicsObject.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform::PhysicsObject {
namespace {

enum Kind : int { kBody = 1, kCollider = 2 };

}  // namespace

void MarkBody(btCollisionObject& object, Rigidbody& body) {
    object.setUserIndex(kBody);
    // Stored as a Rigidbody pointer and cast back to exactly that type; a void pointer cast to a
    // base or derived class would not be adjusted.
    object.setUserPointer(&body);
}

void MarkCollider(btCollisionObject& object, Collider& collider) {
    object.setUserIndex(kCollider);
    object.setUserPointer(&collider);
}

Collider* ColliderAt(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kCollider) return static_cast<Collider*>(object.getUserPointer());
    const btCollisionShape* shape = object.getCollisionShape();
    // A body that carries one shape in its own frame holds it without the compound.
    if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // PartCollider passes -1 when Bullet names no part, so a compound answers null then; with
    // three children, 0 to 2 are valid.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

Rigidbody* BodyOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kBody) return static_cast<Rigidbody*>(object.getUserPointer());
    return static_cast<Collider*>(object.getUserPointer())->AttachedRigidbody();
}

Collider* OwnCollider(const btCollisionObject& object) {
    return object.getUserIndex() == kCollider ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

int LayerOf(const btCollisionObject& object) {
    if (object.getUserIndex() == kBody) return static_cast<Rigidbody*>(object.getUserPointer())->GetGameObject().Layer();
    return static_cast<Collider*>(object.getUserPointer())->GetGameObject().Layer();
}

}  // namespace platform::PhysicsObject
