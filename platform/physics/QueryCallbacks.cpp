/*
 * Turns what Bullet finds for rays, sweeps and overlap probes into the engine's own results.
 * RayThroughWorld takes a ray through the broadphase and casts at each object handed to it, by its
 * baked mesh or else by Bullet's shape test, and both ways report to the result callback. The
 * callbacks resolve the part that was hit to a collider, ask QueryFilter about it and record it.
 * Where only the nearest hit is wanted, m_closestHitFraction carries the best so far from one
 * object to the next.
 */
#include "platform/physics/QueryCallbacks.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BakedMesh.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObject.h"

namespace platform {
namespace {

// A hit this near the start is the ray starting inside (or on) the shape.
constexpr float kStartsInside = 1e-5f;

// Climbs from the collider's own object to the root, so ignoring an object also ignores colliders
// anywhere below it.
bool OnOrBelow(const Collider& collider, const GameObject& object) {
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        if (&at->GetGameObject() == &object) return true;
    }
    return false;
}

bool IsConcave(const btCollisionObject& object) { return object.getCollisionShape()->isConcave(); }

// The collider a part of an object stands for, and the mesh triangle when the part is one.
Collider* PartCollider(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* info, int& triangle) {
    triangle = -1;
    // Bullet uses this one field for two things: the triangle of a mesh, or the child's index in a
    // compound. Which it is follows from whether the object is a single collider or a body.
    const int part = info ? info->m_triangleIndex : -1;
    if (PhysicsObject::OwnCollider(object)) {
        if (IsConcave(object)) triangle = part;
        return PhysicsObject::OwnCollider(object);
    }
    return PhysicsObject::ColliderAt(object, part);
}

}  // namespace

bool QueryFilter::Accepts(const Collider& collider) const {
    if (ignored && OnOrBelow(collider, ignored->GetGameObject())) return false;
    if (collider.IsTrigger() && !triggers) return false;
    const int layer = collider.GetGameObject().Layer();
    // A mask of 5 has bits 0 and 2: layer 2 gives 5 >> 2 = 1 and passes, layer 1 gives 5 >> 1 = 2,
    // whose lowest bit is 0, and fails.
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool QueryFilter::MayAccept(const btBroadphaseProxy& proxy) const {
    const Collider* own = PhysicsObject::OwnCollider(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
    // A body's colliders can differ in layer, so a body passes here and each part is judged when
    // it is hit.
    return !own || Accepts(*own);
}

RayHits::RayHits(const QueryFilter& filter, const btVector3& from, const btVector3& direction, float length, RaycastHit& nearest,
                 std::vector<RaycastHit>* all)
    : filter_(filter), from_(from), direction_(direction), length_(length), nearest_(nearest), all_(all) {
    // A mesh is met from the front only, as it is drawn.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
}

btScalar RayHits::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    int triangle = -1;
    Collider* collider = PartCollider(object, result.m_localShapeInfo, triangle);
    const float distance = result.m_hitFraction * length_;
    // Returning the fraction unchanged drops this hit without shortening the ray, so what lies
    // behind it can still be found.
    if (!collider || !filter_.Accepts(*collider) || distance <= kStartsInside) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = collider;
    hit.distance = distance;
    hit.point = ToGlm(from_ + direction_ * distance);
    // A zero normal has no direction and cannot be normalized, so it stays zero.
    hit.normal = ToGlm(normal.length2() > 0.0f ? normal.normalized() : normal);
    hit.triangleIndex = triangle;
    m_collisionObject = &object;
    if (all_) {
        all_->push_back(hit);
        // The fraction stays as it was, so farther hits are reported too; they are stored as they
        // come, not sorted by distance.
        return m_closestHitFraction;
    }
    nearest_ = hit;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

RayThroughWorld::RayThroughWorld(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& results)
    : from_(from), to_(to), results_(results) {
    fromTransform_.setIdentity();
    fromTransform_.setOrigin(from);
    toTransform_.setIdentity();
    toTransform_.setOrigin(to);
    // The two ends must differ, as a zero vector cannot be normalized.
    const btVector3 direction = (to - from).normalized();
    for (int axis = 0; axis < 3; ++axis) {
        // The broadphase's box test multiplies by these inverses; the large value stands in for a
        // division by zero. Straight down, (0, -1, 0), gives -1 for y, with its sign set, and
        // BT_LARGE_FLOAT for x and z.
        m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    m_lambda_max = direction.dot(to - from);
}

void RayThroughWorld::Cast(btBroadphaseInterface& broadphase) { broadphase.rayTest(from_, to_, *this); }

bool RayThroughWorld::process(const btBroadphaseProxy* proxy) {
    if (results_.m_closestHitFraction == 0.0f) return false;  // nothing can be nearer
    auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!results_.needsCollision(object.getBroadphaseHandle())) return true;
    // True means the mesh has answered, even with a miss, so Bullet's test runs only for shapes
    // without a baked surface.
    if (!CastAtSurface(object)) {
        btCollisionWorld::rayTestSingle(fromTransform_, toTransform_, &object, object.getCollisionShape(), object.getWorldTransform(),
                                        results_);
    }
    return true;
}

bool RayThroughWorld::CastAtSurface(const btCollisionObject& object) {
    const BakedMesh* mesh = BakedMesh::OfSurface(*object.getCollisionShape());
    if (!mesh) return false;
    // Into the mesh's own units: the object's pose undone, then its scale. A face keeps its front
    // under a mirroring scale, as it is drawn.
    const btVector3 scale = object.getCollisionShape()->getLocalScaling();
    const btTransform unplace = object.getWorldTransform().inverse();
    // With a scale of 2 and the object at x = 10, unrotated, world x = 14 becomes 4, then 2. Both
    // ends go through the same mapping, which keeps ratios along the segment, so the fraction
    // found in mesh units holds in the world as well.
    const glm::vec3 into = glm::vec3(1.0f) / ToGlm(scale);
    BakedMesh::RayHit hit;
    hit.fraction = results_.m_closestHitFraction;
    if (!mesh->Raycast(ToGlm(unplace(from_)) * into, ToGlm(unplace(to_)) * into, hit)) return true;
    btCollisionWorld::LocalShapeInfo part;
    part.m_shapePart = 0;
    part.m_triangleIndex = hit.triangle;
    // Normals are divided by the scale, not multiplied, to stay perpendicular to the stretched
    // face: under scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) and edge (1, -1, 0)
    // becomes (2, -1, 0), whose dot product is still 0.
    const btVector3 normal = object.getWorldTransform().getBasis() * ToBt(hit.normal * into);
    btCollisionWorld::LocalRayResult result(&object, &part, normal.normalized(), hit.fraction);
    results_.addSingleResult(result, true);
    return true;
}

btScalar SweepHit::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_hitCollisionObject;
    int triangle = -1;
    Collider* collider = PartCollider(object, result.m_localShapeInfo, triangle);
    if (!collider || !filter_.Accepts(*collider)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit_.collider = collider;
    hit_.distance = result.m_hitFraction * length_;
    // Already in world space despite its name, so unlike the normal it is not turned by the
    // object's basis.
    hit_.point = ToGlm(result.m_hitPointLocal);
    hit_.normal = ToGlm(normal.length2() > 0.0f ? normal.normalized() : normal);
    hit_.triangleIndex = triangle;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

btScalar ProbeContacts::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int /*partFirst*/, int indexFirst,
                                        const btCollisionObjectWrapper* second, int /*partSecond*/, int indexSecond) {
    // The probe may come as either of the pair, so the other object, its part index and the
    // normal's sign all depend on this.
    const bool probeFirst = first->getCollisionObject() == &probe_;
    const btCollisionObject& object = *(probeFirst ? second : first)->getCollisionObject();
    Collider* collider = PhysicsObject::ColliderAt(object, probeFirst ? indexSecond : indexFirst);
    // Bullet also reports points that are still apart, with a positive distance; touching at
    // exactly 0 counts, with a depth of 0.
    if (!collider || !filter_.Accepts(*collider) || point.getDistance() > 0.0f) return 0.0f;
    // Bullet's normal points from the second object toward the first.
    const btVector3 away = probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    const float depth = -point.getDistance();
    // Keeps one entry per collider, the deepest: depths of 0.02, 0.05 and 0.01 leave 0.05, with
    // the direction of that point.
    for (Penetration& known : found_) {
        if (known.collider != collider) continue;
        if (depth > known.distance) known = Penetration{collider, ToGlm(away), depth};
        return 0.0f;
    }
    found_.push_back(Penetration{collider, ToGlm(away), depth});
    return 0.0f;
}

}  // namespace platform
