/*
 * Walks an object along a path over a navigation mesh. SetDestination checks and records a
 * request; the next Step ties the agent to the mesh with FollowTransform, lets SearchPath fill the
 * corridor, and has Walk steer, move and turn the object. mesh_, meshRevision_ and placedAt_ tell
 * whether the corridor still fits the object's place. When they do not, the corridor restarts
 * there and an existing path is searched again.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/util/EngineLog.h"

namespace platform {

namespace {

// Sizes both the corridor and the search buffer, so a found path always fits the corridor.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 32;
// How far from the agent, or from its destination, the nearest point of a mesh is looked for.
constexpr glm::vec3 kSearchExtents{2.0f, 4.0f, 2.0f};
// Closer than this to where it stops, an agent has arrived.
constexpr float kArrivalTolerance = 1e-4f;

struct Corners {
    float vertices[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polygons[kMaxCorners];
    int count = 0;

    glm::vec3 At(int i) const { return {vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]}; }
    // False when the corners ran out before the target, or when there are none.
    bool EndsPath() const { return count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END) != 0; }
};

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Detour drops leading corners that the agent has practically reached, so the count can be 0 close
// to the target.
Corners FindCorners(dtPathCorridor& corridor, const NavMeshData& mesh) {
    Corners corners;
    corners.count = corridor.findCorners(corners.vertices, corners.flags, corners.polygons, kMaxCorners, &mesh.Query(), &mesh.Filter());
    return corners;
}

// From the corridor's position through the corners to its target.
float PathLength(const dtPathCorridor& corridor, const Corners& corners) {
    glm::vec3 from = ToVec(corridor.getPos());
    float length = 0.0f;
    for (int i = 0; i < corners.count; ++i) {
        length += glm::distance(from, corners.At(i));
        from = corners.At(i);
    }
    // The part beyond the last corner is counted as a straight line, so the result can be shorter
    // than the real way.
    if (!corners.EndsPath()) length += glm::distance(from, ToVec(corridor.getTarget()));
    return length;
}

// Gives the shortest signed turn, from -180 to 180: 350 becomes -10.
float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxPathPolygons); }

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    // Forces the next FollowTransform to locate the agent anew.
    mesh_.reset();
    NavigationWorld::Current().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    NavigationWorld::Current().RemoveAgent(*this);
    // Must come before the mesh is released, since ResetPath resets the corridor only while there
    // is one.
    ResetPath();
    mesh_.reset();
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    const std::string where = "NavMeshAgent.SetDestination on '" + GetGameObject().Name() + "': ";
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        EngineLog::Error(where + "the destination is not a finite point; it is ignored");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        EngineLog::Error(where + "the agent is not active and enabled; the destination is ignored");
        return false;
    }
    // Locating the agent now lets the caller learn at once that it stands on no mesh.
    if (!FollowTransform()) {
        EngineLog::Error(where + "the agent stands on no navigation mesh; the destination is ignored");
        return false;
    }
    destination_ = target;
    // The search waits for the next Step, so true means accepted, not reachable. A new destination
    // also sets a stopped agent going again.
    pathPending_ = true;
    isStopped_ = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    pathPending_ = false;
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = glm::vec3(0.0f);
    // Shrinks the corridor to the polygon the agent stands on.
    if (mesh_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

float NavMeshAgent::RemainingDistance() const {
    // Infinity keeps a caller that compares the distance with a threshold from taking an
    // unsearched path for an arrival.
    if (pathPending_) return std::numeric_limits<float>::infinity();
    return hasPath_ ? remainingDistance_ : 0.0f;
}

// The path is kept, so passing false later resumes it from rest.
void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) velocity_ = glm::vec3(0.0f);
}

// Returns true when the value must not be stored; NaN, infinities and negative numbers are
// refused.
bool NavMeshAgent::Refuse(float value, const char* operation) const {
    if (std::isfinite(value) && value >= 0.0f) return false;
    EngineLog::Error(std::string("NavMeshAgent.") + operation + " on '" + GetGameObject().Name() + "': " + std::to_string(value) +
                     " is not a finite value of zero or more; the value is kept");
    return true;
}

void NavMeshAgent::SetSpeed(float speed) {
    if (!Refuse(speed, "SetSpeed")) steering_.speed = speed;
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    if (!Refuse(acceleration, "SetAcceleration")) steering_.acceleration = acceleration;
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    if (!Refuse(distance, "SetStoppingDistance")) steering_.stoppingDistance = distance;
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    if (!Refuse(degreesPerSecond, "SetAngularSpeed")) angularSpeed_ = degreesPerSecond;
}

void NavMeshAgent::Step(float deltaTime) {
    if (!FollowTransform()) return;
    // Comes after FollowTransform, which sets the corridor's start and may itself ask for a new
    // search.
    if (pathPending_) SearchPath();
    Walk(deltaTime);
}

bool NavMeshAgent::FollowTransform() {
    NavigationWorld& world = NavigationWorld::Current();
    const glm::vec3 position = GetTransform().Position();
    // Baking first makes the revision and mesh used below those that hold after any waiting bake.
    world.BakePending();
    // The exact comparison works because Walk stores the position it reads back after its own
    // move. Any other change of position counts as a relocation.
    if (mesh_ && meshRevision_ == world.MeshRevision() && position == placedAt_) return true;
    NavMeshLocation location;
    // On failure hasPath_ stays set, so the path is searched again once the agent stands on a
    // mesh.
    if (!world.Locate(position, kSearchExtents, mesh_, location)) {
        mesh_.reset();
        velocity_ = glm::vec3(0.0f);
        return false;
    }
    meshRevision_ = world.MeshRevision();
    placedAt_ = position;
    corridor_->reset(static_cast<dtPolyRef>(location.polygon), &location.position.x);
    // A path from elsewhere no longer fits: search it again from here.
    if (hasPath_) pathPending_ = true;
    return true;
}

void NavMeshAgent::SearchPath() {
    pathPending_ = false;
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    const dtPolyRef start = corridor_->getFirstPoly();
    // Drops the old route first, so a failed search leaves the corridor at the agent's position.
    corridor_->reset(start, corridor_->getPos());
    NavMeshLocation end;
    if (!mesh_->FindNearest(destination_, kSearchExtents, end)) return;
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    const dtStatus status = mesh_->Query().findPath(start, static_cast<dtPolyRef>(end.polygon), corridor_->getPos(), &end.position.x,
                                                    &mesh_->Filter(), path, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return;
    // A partial path ends at the point of its last polygon nearest to the destination.
    glm::vec3 target = end.position;
    if (path[count - 1] != end.polygon) mesh_->Query().closestPointOnPoly(path[count - 1], &end.position.x, &target.x, nullptr);
    corridor_->setCorridor(&target.x, path, count);
    hasPath_ = true;
    // Measured here as well, so the distance is right even if Walk returns early for a stopped
    // agent.
    remainingDistance_ = PathLength(*corridor_, FindCorners(*corridor_, *mesh_));
}

void NavMeshAgent::Walk(float deltaTime) {
    if (!hasPath_ || isStopped_) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    if (deltaTime <= 0.0f) return;
    const Corners corners = FindCorners(*corridor_, *mesh_);
    remainingDistance_ = corners.count == 0 ? 0.0f : PathLength(*corridor_, corners);
    // Arrival keeps hasPath_ set. With a stopping distance of 1, a remaining 1.00005 counts as
    // arrived.
    if (remainingDistance_ <= steering_.stoppingDistance + kArrivalTolerance) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 position = ToVec(corridor_->getPos());
    // True only when the path's end is the sole corner left; Advance then limits the offset so
    // that the agent does not overshoot.
    const bool lastCorner = corners.count == 1 && corners.EndsPath();
    // At(0) is valid here: without corners the remaining distance was set to 0 and the arrival
    // check returned.
    const AgentSteering::Step step = steering_.Advance(velocity_, corners.At(0) - position, remainingDistance_, lastCorner, deltaTime);
    velocity_ = step.velocity;
    const glm::vec3 next = position + step.offset;
    // The offset is flat; the corridor keeps the move on the mesh and supplies the height, so the
    // position is read back from it instead of using `next`.
    corridor_->movePosition(&next.x, &mesh_->Query(), &mesh_->Filter());
    GetTransform().SetPosition(ToVec(corridor_->getPos()));
    // Read back from the transform, so that FollowTransform compares equal values and does not
    // take this move for a relocation.
    placedAt_ = GetTransform().Position();
    remainingDistance_ = PathLength(*corridor_, FindCorners(*corridor_, *mesh_));
    Turn(deltaTime);
}

void NavMeshAgent::Turn(float deltaTime) {
    // A velocity near zero has no usable heading.
    if (!updateRotation || glm::length(velocity_) < 1e-4f) return;
    Transform& transform = GetTransform();
    const glm::vec3 forward = transform.Forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    // From heading 170 to -170 the difference of -340 wraps to 20. At 120 degrees per second and a
    // step of 0.1 seconds, the turn is limited to 12.
    const float turn = std::clamp(WrapDegrees(wanted - heading), -angularSpeed_ * deltaTime, angularSpeed_ * deltaTime);
    // Built from the heading alone, so any pitch or roll is dropped.
    transform.SetRotation(glm::angleAxis(glm::radians(heading + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace platform
