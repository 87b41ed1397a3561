/*
 * Holds a waypoint's arrival state and position. SetArrived is the link to a path:
 * WaypointPathController listens to the event it raises and moves its current waypoint. Both
 * position setters pass through Finite before they touch the transform.
 */
#include "gamesframework/visuals/Waypoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void Waypoint::SetArrived(bool arrived) {
    // Stored before the event, so listeners already read the new value from Arrived().
    _arrived = arrived;
    OnArrivalCallback.Invoke(*this);
}

bool Waypoint::ShouldStop() const {
    // False for a waypoint without events.
    return std::any_of(_events.begin(), _events.end(),
                       [](const WaypointEvent& event) { return event.Type() == WaypointEvent::EventType::Stop; });
}

void Waypoint::SetPosition(glm::vec3 newPosition) {
    if (Finite(newPosition, "SetPosition")) GetTransform().SetPosition(newPosition);
}

void Waypoint::SetLocalPosition(glm::vec3 newPosition) {
    if (Finite(newPosition, "SetLocalPosition")) GetTransform().SetLocalPosition(newPosition);
}

glm::vec3 Waypoint::GetPosition() const { return GetTransform().Position(); }

bool Waypoint::Finite(glm::vec3 position, const char* operation) const {
    // One NaN or infinite component refuses the whole position, so nothing is partly written.
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) return true;
    platform::EngineLog::Warning(std::string("Waypoint.") + operation + ": the position of '" + GetGameObject().Name() +
                                 "' is not finite; the waypoint stays where it is");
    return false;
}

}  // namespace gamesframework
