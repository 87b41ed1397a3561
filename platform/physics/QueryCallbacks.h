#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

// Which colliders a query finds.
struct QueryFilter {
    int layerMask = Physics::kAllLayers;
    bool triggers = true;
    // Left out with the colliders on its object and the objects below (what a controller carries).
    const Collider* ignored = nullptr;

    bool Accepts(const Collider& collider) const;
    // Before the shapes are tested: an object of a collider of its own that the filter refuses is
    // skipped; a body's children are judged one by one.
    bool MayAccept(const btBroadphaseProxy& proxy) const;
};

// The hits of a ray: the nearest only (into `nearest`), or every one (into `all`, when given).
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    RayHits(const QueryFilter& filter, const btVector3& from, const btVector3& direction, float length, RaycastHit& nearest,
            std::vector<RaycastHit>* all);

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

private:
    const QueryFilter& filter_;
    btVector3 from_;
    btVector3 direction_;
    float length_;
    RaycastHit& nearest_;
    std::vector<RaycastHit>* all_;
};

// A ray through the world's broadphase: each object on its way is tested against the ray, the
// meshes' surfaces by BakedMesh's nearest-first walk and the others by Bullet.
class RayThroughWorld : public btBroadphaseRayCallback {
public:
    RayThroughWorld(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& results);

    void Cast(btBroadphaseInterface& broadphase);
    bool process(const btBroadphaseProxy* proxy) override;

private:
    bool CastAtSurface(const btCollisionObject& object);

    btVector3 from_;
    btVector3 to_;
    btTransform fromTransform_;
    btTransform toTransform_;
    btCollisionWorld::RayResultCallback& results_;
};

// The nearest hit of a swept convex shape.
class SweepHit : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHit(const QueryFilter& filter, float length, RaycastHit& hit) : filter_(filter), length_(length), hit_(hit) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(*proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

private:
    const QueryFilter& filter_;
    float length_;
    RaycastHit& hit_;
};

// The colliders a probe object overlaps, each with its deepest overlap.
class ProbeContacts : public btCollisionWorld::ContactResultCallback {
public:
    ProbeContacts(const QueryFilter& filter, const btCollisionObject& probe, std::vector<Penetration>& found)
        : filter_(filter), probe_(probe), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(*proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int partFirst, int indexFirst,
                             const btCollisionObjectWrapper* second, int partSecond, int indexSecond) override;

private:
    const QueryFilter& filter_;
    const btCollisionObject& probe_;
    std::vector<Penetration>& found_;
};

}  // namespace platform
