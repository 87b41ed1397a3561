#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners run in the order they were added. A listener may add, remove or clear listeners
// while the event runs without affecting that run: the run calls exactly the listeners there were
// when it began. Invoking allocates nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;  // 0: no listener

    // The id to remove the listener by; 0 for an empty listener (not added).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(listener), false}));
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        for (const std::shared_ptr<Entry>& entry : listeners_) {
            if (entry->id == id) entry->removed = true;
        }
        EraseRemoved();
    }
    void RemoveAllListeners() {
        for (const std::shared_ptr<Entry>& entry : listeners_) entry->removed = true;
        EraseRemoved();
    }
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& entry) { return !entry->removed; }));
    }

    void Invoke(Args... args) const {
        ++running_;
        const size_t count = listeners_.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                // A local share keeps the listener alive even if the list moves or drops it meanwhile.
                const std::shared_ptr<Entry> entry = listeners_[i];
                entry->listener(args...);
            }
        } catch (...) {
            Finish();
            throw;
        }
        Finish();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    // Entries leave the list only when no run walks it, so a run's indexes stay valid.
    void EraseRemoved() const {
        if (running_ == 0) std::erase_if(listeners_, [](const std::shared_ptr<Entry>& entry) { return entry->removed; });
    }
    void Finish() const {
        --running_;
        EraseRemoved();
    }

    mutable std::vector<std::shared_ptr<Entry>> listeners_;
    mutable int running_ = 0;
    ListenerId lastId_ = 0;
};

}  // namespace platform
