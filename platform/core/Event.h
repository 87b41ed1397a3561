#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners run in the order they were added; a listener may add or clear listeners while
// the event runs without affecting that run.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> running = listeners_;
        for (const Listener& listener : running) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace platform
