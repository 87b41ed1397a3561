#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "gamesframework/visuals/WaypointEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gamesframework {

// A point of a waypoint path (its object's position) with the events that happen there. Writing
// Arrived tells the listeners of OnArrivalCallback, whatever the value.
class Waypoint : public platform::Component {
public:
    std::vector<WaypointEvent> _events;
    platform::Event<Waypoint&> OnArrivalCallback;

    const std::vector<WaypointEvent>& Events() const { return _events; }
    bool Arrived() const { return _arrived; }
    // Stores the value, then calls OnArrivalCallback with this waypoint.
    void SetArrived(bool arrived);
    // The position in its path; -1 until a path has started with it.
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    // Whether any event is a Stop.
    bool ShouldStop() const;

    // World position. A position that is not finite is refused with a warning.
    void SetPosition(float x, float y, float z) { SetPosition(glm::vec3(x, y, z)); }
    void SetPosition(glm::vec3 newPosition);
    void SetLocalPosition(float x, float y, float z) { SetLocalPosition(glm::vec3(x, y, z)); }
    void SetLocalPosition(glm::vec3 newPosition);
    glm::vec3 GetPosition() const;

private:
    bool Finite(glm::vec3 position, const char* operation) const;

    bool _arrived = false;
    int index_ = -1;
};

}  // namespace gamesframework
