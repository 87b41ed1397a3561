#include "gamesframework/scenedata/EventTB.h"

#include <algorithm>

#include "platform/util/EngineLog.h"

namespace gamesframework {

void EventTB::AddListener(IEventListenerTB* newListener) {
    if (!newListener) {
        platform::EngineLog::Error("[EventTB] AddListener: the listener is null; '" + Name() + "' is unchanged");
        return;
    }
    // Entries of listeners that went away without leaving are dropped here.
    std::erase_if(listeners_, [](const Entry& entry) { return entry.life.expired(); });
    if (HasListener(newListener)) return;
    listeners_.push_back({newListener, newListener->LifeToken()});
}

void EventTB::RemoveListener(IEventListenerTB* listenerToRemove) {
    std::erase_if(listeners_, [&](const Entry& entry) { return entry.listener == listenerToRemove; });
}

void EventTB::Raise() {
    // Works on a copy only: a listener may change the list or drop the last owner of this event.
    const std::vector<Entry> raising = listeners_;
    for (const Entry& entry : raising) {
        if (!entry.life.expired()) entry.listener->OnEventRaised();
    }
}

bool EventTB::HasListener(const IEventListenerTB* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Entry& entry) { return entry.listener == listener && !entry.life.expired(); });
}

}  // namespace gamesframework
