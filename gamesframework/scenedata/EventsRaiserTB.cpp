#include "gamesframework/scenedata/EventsRaiserTB.h"

namespace gamesframework {

void EventsRaiserTB::RaiseEvents() {
    // A copy: a raised event's listeners may edit this list.
    const std::vector<std::shared_ptr<EventTB>> events = eventsToRaise;
    for (const std::shared_ptr<EventTB>& event : events) {
        if (event) event->Raise();
    }
}

}  // namespace gamesframework
