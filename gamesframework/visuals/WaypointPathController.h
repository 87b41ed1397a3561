#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamesframework/visuals/Waypoint.h"
#include "gamesframework/visuals/WaypointEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// An ordered path of waypoints that follows arrivals and answers route questions. When it starts it
// numbers its waypoints and listens to their arrivals: a waypoint's Arrived being written makes it
// the current one. Queries need a started path; they walk forward only and end at the path's end
// (on a looping path, after the step from the last waypoint back to the first), so every walk is
// bounded by the path's length. A waypoint that is not on this path is refused with an error.
class WaypointPathController : public platform::Component {
public:
    std::vector<platform::Ref<Waypoint>> _path;
    bool _isPathLoop = false;

    // Called with the events of each waypoint arrived at; may be empty.
    std::function<void(const std::vector<WaypointEvent>&)> OnWaypointEventTriggered;
    // Called when the waypoint arrived at is the last of the path; may be empty.
    std::function<void()> OnLastWaypointReached;

    void Start() override;
    void OnDestroy() override;

    // previous = current, current = waypoint, next = the one after it; then the listeners.
    void ChangeCurrentWaypoint(Waypoint& waypoint);
    // The waypoint after this one: the next index, else the first on a looping path, else null.
    Waypoint* GetNextWaypoint(const Waypoint* waypoint) const;
    // With no current waypoint yet, the next one becomes the first of the path.
    Waypoint* GetNextWaypoint();
    Waypoint* GetCurrentWaypoint() const { return _currentWaypoint.Get(); }
    Waypoint* GetPreviousWaypoint() const { return _previousWaypoint.Get(); }
    Waypoint* GetFirstWaypoint() const;
    Waypoint* GetLastWaypoint() const;
    bool IsBetweenPathLimits(int index) const { return index >= 0 && index < PathLength(); }

    // The length of the walk from origin towards destination along the path, step by step; 0 for the
    // same waypoint. A destination the walk cannot reach before the path ends (one before the origin)
    // gives the length up to the end.
    float GetDistanceBetweenWaypoints(const Waypoint* origin, const Waypoint* destination) const;
    // The first waypoint after origin that should stop; null when the path ends first.
    Waypoint* GetNextStopWaypoint(const Waypoint* origin) const;
    // The waypoints after origin up to and including the next one that should stop. A non-looping
    // path that ends first leaves a null entry last. With no origin, the walk starts at (and lists)
    // GetNextWaypoint().
    std::vector<Waypoint*> GetPathUntilNextStopWaypoint(Waypoint* origin);

private:
    struct Listening {
        platform::Ref<Waypoint> waypoint;
        uint64_t listener;
    };

    int PathLength() const { return static_cast<int>(_path.size()); }
    // The waypoint is at its index of this path; otherwise an error naming the operation.
    bool IsOnPath(const Waypoint* waypoint, const char* operation) const;

    platform::Ref<Waypoint> _previousWaypoint;
    platform::Ref<Waypoint> _currentWaypoint;
    platform::Ref<Waypoint> _nextWaypoint;
    std::vector<Listening> listening_;
};

}  // namespace gamesframework
