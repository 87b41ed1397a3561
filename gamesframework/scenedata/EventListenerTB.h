#pragma once

#include <memory>

#include "gamesframework/scenedata/EventTB.h"
#include "gamesframework/scenedata/IEventListenerTB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gamesframework {

// Runs its response when its event is raised; listens only while enabled.
class EventListenerTB : public platform::Component, public IEventListenerTB {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Invokes the response; a destroyed listener does nothing.
    void OnEventRaised() override;

    std::shared_ptr<EventTB> _event;
    platform::Event<> _response;
};

}  // namespace gamesframework
