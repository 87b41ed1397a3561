/*
 * Answers overlap and ray queries in world units and passes settings on to the current physics
 * world. A query checks its input, converts it to metres, brings the world up to date with the
 * scene and lets Box2D report candidates to a callback, which filters them by layer and, for
 * overlaps, by exact shape. The finds are then sorted and cut to one entry for each collider.
 * Refused input logs a line and gives an empty result or leaves the setting alone.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/EnabledList.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/LayerCollisionMatrix.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/ShapeBuilder2D.h"
#include "platform/physics2d/WorldScale2D.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Bit n of the mask stands for layer n: mask 4 lets only layer 2 through, and -1 all 32. The range
// is tested first because a shift outside 0..31 is undefined.
bool InMask(const Collider2D& collider, int layerMask) {
    const int layer = collider.GetGameObject().Layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool Finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// Nearer the camera (lower z) first, then the one enabled first.
bool QueryOrder(const Collider2D* a, const Collider2D* b) {
    const float za = a->GetTransform().Position().z;
    const float zb = b->GetTransform().Position().z;
    // Equal depths fall through to the enable order, which keeps the result the same from call to
    // call and puts repeats of one collider side by side.
    if (za != zb) return za < zb;
    return a->EnableOrder() < b->EnableOrder();
}

// The world, up to date with the scene.
PhysicsWorld2D& SyncedWorld() {
    // Without this, a query would miss objects moved since the last step.
    PhysicsWorld2D& world = PhysicsWorld2D::Current();
    world.SyncTransforms();
    return world;
}

// The colliders in the mask with a fixture in the box that passes `holds`, in query order, each once.
template <class Holds>
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(int layerMask, const Holds& holds, std::vector<Collider2D*>& found)
        : layerMask_(layerMask), holds_(holds), found_(found) {}

    // Pushes a collider once for each fixture that passes; Overlapping removes the repeats.
    // Returning true keeps the search going.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D& collider = ShapeBuilder2D::ColliderOf(*fixture);
        if (InMask(collider, layerMask_) && holds_(*fixture)) found_.push_back(&collider);
        return true;
    }

private:
    int layerMask_;
    const Holds& holds_;
    std::vector<Collider2D*>& found_;
};

// Shared by the point and shape queries. The box is in metres and only narrows the candidates; the
// result rests on `holds`.
template <class Holds>
void Overlapping(const b2AABB& box, int layerMask, const Holds& holds, std::vector<Collider2D*>& found) {
    found.clear();
    OverlapQuery<Holds> query(layerMask, holds, found);
    SyncedWorld().World().QueryAABB(&query, box);
    // Has to come before unique, which drops only neighbouring repeats.
    std::sort(found.begin(), found.end(), &QueryOrder);
    found.erase(std::unique(found.begin(), found.end()), found.end());  // a line is several fixtures
}

// The colliders whose shapes overlap `shape`, placed at the world origin in metres.
std::vector<Collider2D*> OverlappingShape(const b2Shape& shape, int layerMask) {
    // The shape carries its position in its own coordinates, so it needs no further placing.
    b2Transform origin;
    origin.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, origin, 0);
    std::vector<Collider2D*> found;
    // A turned or round shape does not fill its box, so each candidate is tested against the shape
    // itself.
    Overlapping(
        box, layerMask,
        [&](b2Fixture& fixture) { return ShapeBuilder2D::Overlap(shape, origin, *fixture.GetShape(), fixture.GetBody()->GetTransform()); },
        found);
    return found;
}

std::vector<Collider2D*> CircleOverlaps(const char* operation, glm::vec2 center, float radius, int layerMask) {
    // Written as a negated comparison so that a radius that is not a number is refused too.
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) {
        EngineLog::Error(
            fmt::format("Physics2D.{}: the circle needs a finite centre and a radius above zero; nothing is found", operation));
        return {};
    }
    const WorldScale2D scale = PhysicsWorld2D::Current().Scale();
    b2CircleShape circle;
    circle.m_p = scale.ToMeters(center);
    circle.m_radius = scale.ToMeters(radius);
    return OverlappingShape(circle, layerMask);
}

std::vector<Collider2D*> BoxOverlaps(const char* operation, glm::vec2 center, glm::vec2 size, float angle, int layerMask) {
    // The negated comparison refuses sizes that are not numbers, and Finite the infinite ones.
    if (!Finite(center) || !(size.x > 0.0f && size.y > 0.0f) || !Finite(size) || !std::isfinite(angle)) {
        EngineLog::Error(
            fmt::format("Physics2D.{}: the box needs a finite centre and angle and a size above zero; nothing is found", operation));
        return {};
    }
    const WorldScale2D scale = PhysicsWorld2D::Current().Scale();
    b2PolygonShape box;
    // Box2D takes half extents and radians: a size of (4, 2) at one unit per metre gives 2 and 1,
    // and 90 degrees about 1.571.
    box.SetAsBox(scale.ToMeters(size.x * 0.5f), scale.ToMeters(size.y * 0.5f), scale.ToMeters(center), glm::radians(angle));
    box.m_radius = 0.0f;  // the query box is exact; only the colliders keep Box2D's skin
    return OverlappingShape(box, layerMask);
}

// The list comes in query order, so its front is the collider nearest the camera.
Collider2D* First(const std::vector<Collider2D*>& found) { return found.empty() ? nullptr : found.front(); }

// The hits of a ray in the mask; the nearest only, or every one.
class RayQuery : public b2RayCastCallback {
public:
    RayQuery(int layerMask, bool all, float length, const WorldScale2D& scale, std::vector<RaycastHit2D>& hits)
        : layerMask_(layerMask), all_(all), length_(length), scale_(scale), hits_(hits) {}

    // The value returned steers Box2D: -1 skips the fixture, the fraction cuts the ray off at this
    // hit, and 1 lets it run on at full length.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D& collider = ShapeBuilder2D::ColliderOf(*fixture);
        if (!InMask(collider, layerMask_)) return -1.0f;  // as if it were not there
        RaycastHit2D hit;
        hit.collider = &collider;
        hit.point = scale_.ToUnits(point);
        hit.normal = glm::vec2(normal.x, normal.y);
        hit.fraction = fraction;
        // The fraction is a share of the ray's length in metres: 0.25 of a 10 metre ray is 2.5
        // metres, then turned into units.
        hit.distance = scale_.ToUnits(fraction * length_);
        if (all_ || hits_.empty()) {
            hits_.push_back(hit);
        } else {
            // The ray was cut at the last hit, so a new report is no farther away and may take its
            // place.
            hits_.front() = hit;
        }
        return all_ ? 1.0f : fraction;
    }

private:
    int layerMask_;
    bool all_;
    float length_;
    WorldScale2D scale_;
    std::vector<RaycastHit2D>& hits_;
};

// Gives the hits nearest first, at most one when `all` is false. The direction may have any length
// above zero, since only its unit vector is used.
std::vector<RaycastHit2D> CastRay(const char* operation, glm::vec2 origin, glm::vec2 direction, float distance, int layerMask, bool all) {
    // An infinite distance is allowed and is cut to the longest ray below; only one that is not a
    // number is refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        EngineLog::Error(
            fmt::format("Physics2D.{}: the ray needs a finite origin and direction and a distance; nothing is found", operation));
        return {};
    }
    PhysicsWorld2D& world = SyncedWorld();
    const WorldScale2D scale = world.Scale();
    const float length = std::min(scale.ToMeters(distance), Physics2D::kMaxRayMeters);
    std::vector<RaycastHit2D> hits;
    // The square is tested because a tiny length can be above zero and yet have a square of zero.
    // This also keeps normalize from dividing by zero.
    if (direction == glm::vec2(0.0f) || !(length * length > 0.0f)) return hits;  // Box2D needs a ray of some length
    const b2Vec2 from = scale.ToMeters(origin);
    const glm::vec2 unit = glm::normalize(direction);
    const b2Vec2 to = from + length * b2Vec2(unit.x, unit.y);
    RayQuery query(layerMask, all, length, scale, hits);
    world.World().RayCast(&query, from, to);
    // Box2D reports hits in no order of distance. Hits at the same fraction fall back to the query
    // order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return QueryOrder(a.collider, b.collider);
    });
    // A line is several fixtures: its nearest hit stands for it.
    std::vector<Collider2D*> seen;
    // Relies on the sort above: the first hit met for a collider is its nearest, and later ones
    // are dropped.
    std::erase_if(hits, [&](const RaycastHit2D& hit) {
        if (std::find(seen.begin(), seen.end(), hit.collider) != seen.end()) return true;
        seen.push_back(hit.collider);
        return false;
    });
    return hits;
}

// Logs and returns false for a bad layer, so the callers never reach the matrix, which only
// asserts its range.
bool ValidLayers(const char* operation, int layerA, int layerB) {
    if (LayerCollisionMatrix::ValidLayer(layerA) && LayerCollisionMatrix::ValidLayer(layerB)) return true;
    EngineLog::Error(fmt::format("Physics2D.{}: layers {} and {} must both lie in 0..31", operation, layerA, layerB));
    return false;
}

}  // namespace

glm::vec2 Physics2D::Gravity() { return PhysicsWorld2D::Current().Gravity(); }

void Physics2D::SetGravity(glm::vec2 gravity) {
    if (!Finite(gravity)) {
        EngineLog::Error("Physics2D.SetGravity: the gravity is not finite; it stays as it was");
        return;
    }
    PhysicsWorld2D::Current().SetGravity(gravity);
}

float Physics2D::UnitsPerMeter() { return PhysicsWorld2D::Current().UnitsPerMeter(); }

void Physics2D::SetUnitsPerMeter(float unitsPerMeter) {
    if (!(unitsPerMeter > 0.0f) || !std::isfinite(unitsPerMeter)) {
        EngineLog::Error(fmt::format("Physics2D.SetUnitsPerMeter: {} is not a finite number above zero; the scale stays", unitsPerMeter));
        return;
    }
    PhysicsWorld2D::Current().SetUnitsPerMeter(unitsPerMeter);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (ValidLayers("IgnoreLayerCollision", layerA, layerB)) PhysicsWorld2D::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Bad layers answer false, as a pair that is not ignored would.
    return ValidLayers("GetIgnoreLayerCollision", layerA, layerB) && PhysicsWorld2D::Current().Layers().Ignored(layerA, layerB);
}

void Physics2D::SyncTransforms() { PhysicsWorld2D::Current().SyncTransforms(); }

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
    // Checked here as well as in the call below, so the warning names the method that was called.
    if (!Finite(point)) {
        EngineLog::Warning("Physics2D.OverlapPoint: the point is not finite; nothing is found");
        return nullptr;
    }
    std::vector<Collider2D*> found;
    OverlapPointNonAlloc(point, found, layerMask);
    return First(found);
}

// Reuses the caller's vector and returns the new count. It is cleared before the check, so a
// refused point leaves no finds of an earlier call behind.
int Physics2D::OverlapPointNonAlloc(glm::vec2 point, std::vector<Collider2D*>& results, int layerMask) {
    results.clear();
    if (!Finite(point)) {
        EngineLog::Warning("Physics2D.OverlapPointNonAlloc: the point is not finite; nothing is found");
        return 0;
    }
    const b2Vec2 at = PhysicsWorld2D::Current().Scale().ToMeters(point);
    b2AABB box;
    // A box of no size picks the fixtures whose boxes hold the point; TestPoint then asks the
    // shape itself.
    box.lowerBound = at;
    box.upperBound = at;
    Overlapping(
        box, layerMask, [&](b2Fixture& fixture) { return fixture.TestPoint(at); }, results);
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapCircle(glm::vec2 center, float radius, int layerMask) {
    return First(CircleOverlaps("OverlapCircle", center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(glm::vec2 center, float radius, int layerMask) {
    return CircleOverlaps("OverlapCircleAll", center, radius, layerMask);
}

Collider2D* Physics2D::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, int layerMask) {
    return First(BoxOverlaps("OverlapBox", center, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, int layerMask) {
    return BoxOverlaps("OverlapBoxAll", center, size, angle, layerMask);
}

// A zero direction turns the ray into a point test. Such a hit carries only the collider and the
// point, its other fields keep their defaults, and the distance is not looked at. RaycastAll finds
// nothing in that case.
RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    if (direction == glm::vec2(0.0f) && Finite(origin)) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin, layerMask);
        if (hit.collider) hit.point = origin;
        return hit;
    }
    const std::vector<RaycastHit2D> hits = CastRay("Raycast", origin, direction, distance, layerMask, false);
    // With nothing hit, the result is a default one, so callers should look at its collider first.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    return CastRay("RaycastAll", origin, direction, distance, layerMask, true);
}

const std::vector<Collider2D*>& Physics2D::Colliders() { return EnabledList<Collider2D>::Items(); }

}  // namespace platform
