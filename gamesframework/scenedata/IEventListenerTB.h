#pragma once

#include <memory>

namespace gamesframework {

// Something an EventTB calls when it is raised.
class IEventListenerTB {
public:
    IEventListenerTB() = default;
    // A copy is a different listener, with a life of its own.
    IEventListenerTB(const IEventListenerTB&) : IEventListenerTB() {}
    IEventListenerTB& operator=(const IEventListenerTB&) { return *this; }
    virtual ~IEventListenerTB() = default;

    virtual void OnEventRaised() = 0;

    // Expires when the listener is destroyed, so an event never calls a listener that is gone.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace gamesframework
