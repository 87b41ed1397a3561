/*
 * Answers ray, sweep and overlap queries against the current physics world and passes settings on
 * to it. A query checks its input, brings the world up to date with the scene, then runs a Bullet
 * test whose callback takes the filter and fills the results. Rays and sweeps share one check of
 * their reach, capsule queries share one pose computation, and the overlap and penetration queries
 * share one probe. Equal distances or depths are settled by enable order, so sorted results don't
 * depend on the order in which Bullet reports them.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/EnabledList.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// The world, up to date with the scene.
PhysicsWorld& SyncedWorld() {
    // The helpers below call this only after the input checks, so a refused query costs no sync.
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SyncTransforms();
    return world;
}

QueryFilter FilterOf(int layerMask, QueryTriggerInteraction triggers, const Collider* ignored = nullptr) {
    // UseGlobal reads the world's setting at the moment of the query. The other two ignore it:
    // Collide gives true and Ignore gives false.
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? PhysicsWorld::Current().QueriesHitTriggers()
                                                                            : triggers == QueryTriggerInteraction::Collide;
    return QueryFilter{layerMask, hitTriggers, ignored};
}

// Nearer first, then the one enabled first.
bool HitOrder(const RaycastHit& a, const RaycastHit& b) {
    // Distances are compared exactly. With a tolerance, "equal" would not carry over from one pair
    // to the next, and std::sort needs an ordering where it does.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->EnableOrder() < b.collider->EnableOrder();
}

// The reach of a query: a finite distance, at most kMaxDistance; false (logged) for bad input.
bool CastReach(const char* operation, glm::vec3 origin, glm::vec3 direction, float maxDistance, float& reach) {
    // An infinite distance is allowed, being the default of the public casts, and is cut to
    // kMaxDistance below. Only NaN is refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        EngineLog::Error(
            fmt::format("Physics.{}: the cast needs a finite origin and direction and a distance; nothing is found", operation));
        return false;
    }
    reach = std::min(maxDistance, Physics::kMaxDistance);
    // A zero direction, or a distance of zero or less, is a quiet miss without a log line. The
    // callers normalize the direction next, and a zero vector has no unit vector.
    return direction != glm::vec3(0.0f) && reach > 0.0f;
}

// Casts the ray: the nearest hit into `nearest`, or with `all` every one (unsorted).
void CastRay(const char* operation, glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryFilter& filter,
             RaycastHit& nearest, std::vector<RaycastHit>* all) {
    // Cleared before the checks, so a refused cast can't leave an earlier hit in the caller's
    // variable.
    nearest = RaycastHit{};
    float reach = 0.0f;
    if (!CastReach(operation, origin, direction, maxDistance, reach)) return;
    PhysicsWorld& world = SyncedWorld();
    const btVector3 from = ToBt(origin);
    const btVector3 unit = ToBt(glm::normalize(direction));
    RayHits callback(filter, from, unit, reach, nearest, all);
    // The length of `direction` has no effect on the reach: direction (0, 0, 2) with a distance of
    // 5 becomes the unit (0, 0, 1) and ends 5 units from the origin, not 10.
    RayThroughWorld(from, from + unit * reach, callback).Cast(*world.World().getBroadphase());
}

// Sweeps the shape from the pose along `direction`.
bool Sweep(const char* operation, const btConvexShape& shape, glm::vec3 origin, glm::quat rotation, glm::vec3 direction, RaycastHit& hit,
           float maxDistance, const QueryFilter& filter) {
    hit = RaycastHit{};
    float reach = 0.0f;
    if (!CastReach(operation, origin, direction, maxDistance, reach)) return false;
    PhysicsWorld& world = SyncedWorld();
    const btTransform from = ToBt(rotation, origin);
    // Both ends have the same rotation, so the shape slides along the line without turning.
    const btTransform to = ToBt(rotation, origin + glm::normalize(direction) * reach);
    SweepHit callback(filter, reach, hit);
    world.World().convexSweepTest(&shape, from, to, callback);
    // The callback was given `hit` to fill, and it was cleared above, so its truth value tells
    // whether the sweep met something.
    return static_cast<bool>(hit);
}

// The turn that takes +y onto the axis from point1 to point2, and the capsule's centre.
bool CapsulePose(const char* operation, glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3& center, glm::quat& rotation) {
    // The negated comparison refuses NaN as well as zero and negative radii, because NaN > 0 is
    // false.
    if (!Finite(point1) || !Finite(point2) || !(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Error(
            fmt::format("Physics.{}: the capsule needs finite end points and a radius above zero; nothing is found", operation));
        return false;
    }
    center = (point1 + point2) * 0.5f;
    const glm::vec3 axis = point2 - point1;
    // A btCapsuleShape lies along its own y axis around its centre, hence the turn from +y. Points
    // (0, 0, 0) and (4, 0, 0) give the centre (2, 0, 0) and a turn of +y onto +x. Equal points
    // leave no axis to normalize; the capsule is then a ball, for which the identity does as well
    // as any turn.
    rotation = glm::dot(axis, axis) > 0.0f ? glm::quat(glm::vec3(0, 1, 0), glm::normalize(axis)) : glm::quat(1, 0, 0, 0);
    return true;
}

// The colliders (with their deepest overlaps) that the shape at the pose overlaps, deepest first.
void Probe(btCollisionShape& shape, glm::vec3 position, glm::quat rotation, const QueryFilter& filter, std::vector<Penetration>& found) {
    found.clear();
    PhysicsWorld& world = SyncedWorld();
    // The probe is never added to the world. It lives on the stack for this one test and only
    // borrows the shape, which the caller keeps alive.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBt(rotation, position));
    ProbeContacts callback(filter, probe, found);
    world.World().contactTest(&probe, callback);
    // Distance here is depth, so the larger one goes first, the reverse of HitOrder.
    std::sort(found.begin(), found.end(), [](const Penetration& a, const Penetration& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.collider->EnableOrder() < b.collider->EnableOrder();
    });
}

std::vector<Collider*> Overlapping(btCollisionShape& shape, glm::vec3 position, glm::quat rotation, const QueryFilter& filter) {
    std::vector<Penetration> found;
    Probe(shape, position, rotation, filter, found);
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const Penetration& penetration : found) colliders.push_back(penetration.collider);
    // Probe leaves the deepest overlap first, but these lists carry no depths, so they are put
    // back into plain enable order.
    std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) { return a->EnableOrder() < b->EnableOrder(); });
    return colliders;
}

bool ValidLayers(const char* operation, int layerA, int layerB) {
    if (layerA >= 0 && layerA < PhysicsWorld::kLayerCount && layerB >= 0 && layerB < PhysicsWorld::kLayerCount) return true;
    EngineLog::Error(fmt::format("Physics.{}: layers {} and {} must both lie in 0..31", operation, layerA, layerB));
    return false;
}

}  // namespace

glm::vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }

void Physics::SetGravity(glm::vec3 gravity) {
    // One bad component refuses the whole vector, since NaN or infinity would spread into the
    // velocities of the bodies it accelerates.
    if (!Finite(gravity)) {
        EngineLog::Error("Physics.SetGravity: the gravity is not finite; it stays as it was");
        return;
    }
    PhysicsWorld::Current().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() { return PhysicsWorld::Current().QueriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (ValidLayers("IgnoreLayerCollision", layerA, layerB)) PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // The world is asked whether the layers collide, hence the negation. Bad layers return false
    // before the world is asked, so that answer looks the same as for a pair that does collide.
    return ValidLayers("GetIgnoreLayerCollision", layerA, layerB) && !PhysicsWorld::Current().LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null list asks CastRay for the nearest hit alone.
    CastRay("Raycast", origin, direction, maxDistance, FilterOf(layerMask, triggers), hit, nullptr);
    return static_cast<bool>(hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastHit nearest;
    // CastRay needs somewhere to put a nearest hit, but the answer here is taken from `hits`.
    CastRay("RaycastAll", origin, direction, maxDistance, FilterOf(layerMask, triggers), nearest, &hits);
    std::sort(hits.begin(), hits.end(), &HitOrder);
    // A mesh is hit at several triangles: its nearest stands for it.
    std::vector<Collider*> seen;
    // This relies on the sort above: the first hit met for a collider is its nearest, and later
    // ones are erased. Hits A at 2, B at 3 and A at 5 leave A at 2 and B at 3. The list of seen
    // colliders is captured by reference, so copies of the predicate made by the algorithm share
    // it.
    std::erase_if(hits, [&](const RaycastHit& hit) {
        if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) return true;
        seen.push_back(hit.collider);
        return false;
    });
    return hits;
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    // The radius is checked here because the ball is built from it before Sweep checks the origin,
    // direction and distance.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Error(fmt::format("Physics.SphereCast: the radius {} is not above zero; nothing is found", radius));
        // Sweep, which would clear the hit, isn't reached on this path.
        hit = RaycastHit{};
        return false;
    }
    const btSphereShape ball(radius);
    return Sweep("SphereCast", ball, origin, glm::quat(1, 0, 0, 0), direction, hit, maxDistance, FilterOf(layerMask, triggers));
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers, const Collider* ignored) {
    // A refused capsule returns before Sweep, so the hit has to be cleared here too.
    hit = RaycastHit{};
    glm::vec3 center;
    glm::quat rotation;
    if (!CapsulePose("CapsuleCast", point1, point2, radius, center, rotation)) return false;
    // Bullet's capsule height is the distance between the centres of the end balls, not the whole
    // length: points 1 apart with a radius of 0.5 make a capsule 2 long.
    const btCapsuleShape capsule(radius, glm::distance(point1, point2));
    return Sweep("CapsuleCast", capsule, center, rotation, direction, hit, maxDistance, FilterOf(layerMask, triggers, ignored));
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Error("Physics.OverlapSphere: the ball needs a finite centre and a radius above zero; nothing is found");
        return {};
    }
    btSphereShape ball(radius);
    return Overlapping(ball, center, glm::quat(1, 0, 0, 0), FilterOf(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Half sizes of zero pass, so a flat box may be asked for. The orientation need not have unit
    // length, as it is normalized below: (2, 0, 0, 0) becomes the identity. A length of zero can't
    // be normalized and is refused.
    if (!Finite(center) || !Finite(halfExtents) || !Finite(orientation) ||
        !(halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) || glm::length(orientation) == 0.0f) {
        EngineLog::Error("Physics.OverlapBox: the box needs a finite centre and turn and a half size of zero or more; nothing is found");
        return {};
    }
    btBoxShape box(ToBt(halfExtents));
    box.setMargin(0.0f);  // the query box is exact
    return Overlapping(box, center, glm::normalize(orientation), FilterOf(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius, int layerMask,
                                               QueryTriggerInteraction triggers, const Collider* ignored) {
    glm::vec3 center;
    glm::quat rotation;
    if (!CapsulePose("OverlapCapsule", point1, point2, radius, center, rotation)) return {};
    btCapsuleShape capsule(radius, glm::distance(point1, point2));
    return Overlapping(capsule, center, rotation, FilterOf(layerMask, triggers, ignored));
}

int Physics::ComputeCapsulePenetrations(glm::vec3 point1, glm::vec3 point2, float radius, std::vector<Penetration>& results, int layerMask,
                                        const Collider* ignored) {
    // Probe clears the list as well, but a refused capsule returns before Probe runs and must not
    // leave old entries beside a count of 0.
    results.clear();
    glm::vec3 center;
    glm::quat rotation;
    if (!CapsulePose("ComputeCapsulePenetrations", point1, point2, radius, center, rotation)) return 0;
    btCapsuleShape capsule(radius, glm::distance(point1, point2));
    // The filter is built directly rather than by FilterOf, with triggers off, so the world's
    // QueriesHitTriggers setting has no say here.
    Probe(capsule, center, rotation, QueryFilter{layerMask, false, ignored}, results);
    return static_cast<int>(results.size());
}

// Returned by reference, unlike the lists the queries build. A caller that enables or disables
// colliders while walking it should copy it first.
const std::vector<Collider*>& Physics::Colliders() { return EnabledList<Collider>::Items(); }

}  // namespace platform
