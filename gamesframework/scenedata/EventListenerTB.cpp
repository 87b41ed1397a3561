/*
 * Ties a response to an event by joining its listener list on enable and leaving it on disable.
 */
#include "gamesframework/scenedata/EventListenerTB.h"

namespace gamesframework {

void EventListenerTB::OnEnable() {
    if (_event) _event->AddListener(this);
}

void EventListenerTB::OnDisable() {
    if (_event) _event->RemoveListener(this);
}

void EventListenerTB::OnEventRaised() {
    if (IsAlive()) _response.Invoke();
}

}  // namespace gamesframework
