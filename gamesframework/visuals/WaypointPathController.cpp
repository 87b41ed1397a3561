/*
 * Tracks progress along a path and answers route questions by index. Start numbers the waypoints
 * and subscribes to them; from then on an arrival leads to ChangeCurrentWaypoint, which updates
 * the stored waypoints and then calls the listeners. IsOnPath guards the queries by comparing a
 * waypoint with the entry at its stored index. The walks advance through GetNextWaypoint, with a
 * step count that also ends them on a loop.
 */
#include "gamesframework/visuals/WaypointPathController.h"

#include <string>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void WaypointPathController::Start() {
    for (int i = 0; i < PathLength(); ++i) {
        Waypoint* waypoint = _path[static_cast<size_t>(i)].Get();
        if (!waypoint) {
            platform::EngineLog::Warning("WaypointPathController: entry " + std::to_string(i) + " of the path of '" +
                                         GetGameObject().Name() + "' has no waypoint; walks end there");
            // The gap keeps its place, so later waypoints still get their own position in _path as
            // index.
            continue;
        }
        const uint64_t listener = waypoint->OnArrivalCallback.AddListener([this](Waypoint& arrived) { ChangeCurrentWaypoint(arrived); });
        listening_.push_back({waypoint, listener});
        waypoint->SetIndex(i);
    }
}

void WaypointPathController::OnDestroy() {
    for (const Listening& listening : listening_) {
        // The listener captures this, so a waypoint that outlives the path must not keep it. A
        // waypoint already gone is skipped.
        if (Waypoint* waypoint = listening.waypoint.Get()) waypoint->OnArrivalCallback.RemoveListener(listening.listener);
    }
    listening_.clear();
}

void WaypointPathController::ChangeCurrentWaypoint(Waypoint& waypoint) {
    if (!IsOnPath(&waypoint, "ChangeCurrentWaypoint")) return;
    // Previous must be taken before current is overwritten. All three are set before the listeners
    // run, so a listener can already query the new state.
    _previousWaypoint = _currentWaypoint;
    _currentWaypoint = &waypoint;
    _nextWaypoint = GetNextWaypoint(&waypoint);
    // Copies, so a listener that replaces itself keeps running.
    if (const auto triggered = OnWaypointEventTriggered) triggered(waypoint.Events());
    if (&waypoint != GetLastWaypoint()) return;
    if (const auto lastReached = OnLastWaypointReached) lastReached();
}

Waypoint* WaypointPathController::GetNextWaypoint(const Waypoint* waypoint) const {
    if (!IsOnPath(waypoint, "GetNextWaypoint")) return nullptr;
    const int next = waypoint->Index() + 1;
    // In a path of four, index 1 gives entry 2. Index 3 gives 4, which is out of range: entry 0 on
    // a loop, otherwise null.
    if (IsBetweenPathLimits(next)) return _path[static_cast<size_t>(next)].Get();
    return _isPathLoop ? GetFirstWaypoint() : nullptr;
}

Waypoint* WaypointPathController::GetNextWaypoint() {
    // Taken afresh while nothing is current; after an arrival, the value stored by
    // ChangeCurrentWaypoint is returned.
    if (!_currentWaypoint) _nextWaypoint = GetFirstWaypoint();
    return _nextWaypoint.Get();
}

Waypoint* WaypointPathController::GetFirstWaypoint() const { return _path.empty() ? nullptr : _path.front().Get(); }

Waypoint* WaypointPathController::GetLastWaypoint() const { return _path.empty() ? nullptr : _path.back().Get(); }

float WaypointPathController::GetDistanceBetweenWaypoints(const Waypoint* origin, const Waypoint* destination) const {
    if (!IsOnPath(origin, "GetDistanceBetweenWaypoints") || !IsOnPath(destination, "GetDistanceBetweenWaypoints")) return 0.0f;
    float distance = 0.0f;
    const Waypoint* current = origin;
    // From index 2 of a four-waypoint loop there are at most two steps, 2 to 3 and 3 to 0.
    // Waypoint 0 can be reached, but waypoint 1 cannot.
    for (int i = origin->Index(); i < PathLength() && current != destination; ++i) {
        const Waypoint* next = GetNextWaypoint(current);
        if (!next) break;
        distance += glm::distance(current->GetPosition(), next->GetPosition());
        current = next;
    }
    return distance;
}

Waypoint* WaypointPathController::GetNextStopWaypoint(const Waypoint* origin) const {
    if (!IsOnPath(origin, "GetNextStopWaypoint")) return nullptr;
    // The origin's own events are not tested, so a walk can leave from a stop.
    const Waypoint* current = origin;
    for (int i = origin->Index(); i < PathLength(); ++i) {
        Waypoint* next = GetNextWaypoint(current);
        if (!next || next->ShouldStop()) return next;
        current = next;
    }
    // Reached on a loop when no waypoint after origin, up to and including the first, is a stop.
    return nullptr;
}

std::vector<Waypoint*> WaypointPathController::GetPathUntilNextStopWaypoint(Waypoint* origin) {
    std::vector<Waypoint*> path;
    if (!origin) {
        origin = GetNextWaypoint();
        // Unlike a given origin, this start is listed itself. It may be null, as on an empty path,
        // and the result is then a single null entry.
        path.push_back(origin);
        if (!origin || origin->ShouldStop()) return path;
    }
    if (!IsOnPath(origin, "GetPathUntilNextStopWaypoint")) return path;
    const Waypoint* current = origin;
    for (int i = origin->Index(); i < PathLength(); ++i) {
        Waypoint* next = GetNextWaypoint(current);
        // Added before the test, so the list includes the stop, or the null that marks a path
        // ending without one.
        path.push_back(next);
        if (!next || next->ShouldStop()) break;
        current = next;
    }
    return path;
}

bool WaypointPathController::IsOnPath(const Waypoint* waypoint, const char* operation) const {
    // The range test must precede the indexing. The pointer comparison then refuses a waypoint of
    // another path that has a valid index here.
    if (waypoint && IsBetweenPathLimits(waypoint->Index()) && _path[static_cast<size_t>(waypoint->Index())].Get() == waypoint) return true;
    platform::EngineLog::Error(std::string("WaypointPathController.") + operation + ": " +
                               (waypoint ? "'" + waypoint->GetGameObject().Name() + "' is not a waypoint of the started path of '"
                                         : std::string("no waypoint given on the path of '")) +
                               GetGameObject().Name() + "'");
    return false;
}

}  // namespace gamesframework
