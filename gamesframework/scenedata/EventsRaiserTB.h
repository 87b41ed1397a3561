#pragma once

#include <memory>
#include <vector>

#include "gamesframework/scenedata/EventTB.h"
#include "platform/core/Component.h"

namespace gamesframework {

// Raises a list of events; wired to a control or an animation in scene data.
class EventsRaiserTB : public platform::Component {
public:
    // Raises each present event in list order; missing entries are skipped.
    void RaiseEvents();

    std::vector<std::shared_ptr<EventTB>> eventsToRaise;
};

}  // namespace gamesframework
