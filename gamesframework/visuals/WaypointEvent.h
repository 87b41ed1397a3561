#pragma once

#include <string>

namespace gamesframework {

// Something that happens at a waypoint, with a free parameter. A path interprets only Stop; the
// others are passed on to its listeners.
struct WaypointEvent {
    enum class EventType { Stop = 0, Accelerate = 1, Decelerate = 2, Animate = 3, BringToFront = 4, BringToBack = 5 };

    EventType _type = EventType::Stop;
    std::string _parameter;

    EventType Type() const { return _type; }
    const std::string& Parameter() const { return _parameter; }
};

}  // namespace gamesframework
