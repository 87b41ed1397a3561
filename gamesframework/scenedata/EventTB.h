#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/scenedata/IEventListenerTB.h"
#include "platform/assets/Asset.h"

namespace gamesframework {

// An event asset that components raise and listen to.
class EventTB : public platform::Asset {
public:
    explicit EventTB(std::string name = "New TB Event") : Asset(std::move(name)) {}

    // Appends the listener unless it is listed already; a null listener is refused.
    void AddListener(IEventListenerTB* newListener);
    // Removes the listener when it is listed.
    void RemoveListener(IEventListenerTB* listenerToRemove);
    // Calls every listener listed when the raise begins, in list order; listeners added or removed
    // during the raise do not change it. A listener destroyed during the raise is not called.
    void Raise();

    bool HasListener(const IEventListenerTB* listener) const;

private:
    struct Entry {
        IEventListenerTB* listener;
        std::weak_ptr<const void> life;
    };

    std::vector<Entry> listeners_;
};

}  // namespace gamesframework
