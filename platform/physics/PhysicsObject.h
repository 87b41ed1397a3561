#pragma once

class btCollisionObject;

namespace platform {

class Collider;
class Rigidbody;

// What a collision object of the Bullet world stands for: a body, whose solid colliders are the
// children of its compound shape (or its one shape, when it carries one in its own frame), or a single collider of its own (a static
// collider, or a trigger that a body carries).
namespace PhysicsObject {

void MarkBody(btCollisionObject& object, Rigidbody& body);
void MarkCollider(btCollisionObject& object, Collider& collider);

// The collider behind one part of the object: for a body, the child of its compound shape at
// `childIndex` (Bullet's shape part in contacts, ray and sweep results). Null when it has none there.
Collider* ColliderAt(const btCollisionObject& object, int childIndex);
// The body that moves the object: the body itself, or the body a collider of its own moves with.
Rigidbody* BodyOf(const btCollisionObject& object);
// The object's own collider; null for a body.
Collider* OwnCollider(const btCollisionObject& object);
// The layer its pairs are filtered by: the body's object's, or the collider's object's.
int LayerOf(const btCollisionObject& object);

}  // namespace PhysicsObject
}  // namespace platform
