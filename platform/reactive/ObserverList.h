#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/reactive/Subscription.h"

namespace platform::detail {

// The observers of one source, in subscription order. Safe against re-entrant use: an observer may
// subscribe or dispose others (or itself) during a notification. Erasure waits until the outermost
// notification ends, so the entries in flight never move or die. Single-threaded.
template <class T>
class ObserverList final : public SubscriptionSource, public std::enable_shared_from_this<ObserverList<T>> {
public:
    using Observer = std::function<void(const T&)>;

    // Adds the observer; with a replay value, hands it that value at once. If the replay throws, the
    // observer is removed again and the exception propagates.
    Subscription Add(Observer observer, const T* replay = nullptr) {
        if (!observer) throw std::invalid_argument("Subscribe: the observer is empty");
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, std::move(observer), true}));
        Entry& entry = *entries_.back();
        Subscription subscription(this->weak_from_this(), entry.id);
        if (replay != nullptr) {
            NotificationScope scope(*this);
            entry.observer(*replay);
        }
        return subscription;
    }

    // Calls every observer that was subscribed when the notification began and is still subscribed
    // when its turn comes. An exception from an observer propagates; every subscription stays.
    void Notify(const T& value) { Send(value, false); }

    // Like Notify, for a value that a newer one replaces: stops once a nested notification has sent
    // a newer value, which the observers still to come have received already.
    void NotifyLatest(const T& value) { Send(value, true); }

    void Unsubscribe(std::uint64_t id) noexcept override {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id || !(*it)->active) continue;
            (*it)->active = false;
            if (depth_ > 0) {
                hasInactive_ = true;
                return;
            }
            // Detach first: the observer's captures may dispose other subscriptions while they die.
            std::unique_ptr<Entry> dead = std::move(*it);
            entries_.erase(it);
            return;
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Observer observer;
        bool active;
    };

    class NotificationScope {
    public:
        explicit NotificationScope(ObserverList& list) : list_(list) { ++list_.depth_; }
        ~NotificationScope() {
            if (--list_.depth_ == 0 && list_.hasInactive_) list_.EraseInactive();
        }
        NotificationScope(const NotificationScope&) = delete;
        NotificationScope& operator=(const NotificationScope&) = delete;

    private:
        ObserverList& list_;
    };

    void Send(const T& value, bool latestOnly) {
        std::shared_ptr<ObserverList> keepAlive = this->shared_from_this();  // an observer may destroy the source
        NotificationScope scope(*this);
        const std::uint64_t notification = ++notifications_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (latestOnly && notifications_ != notification) return;
            Entry& entry = *entries_[i];
            if (entry.active) entry.observer(value);
        }
    }

    void EraseInactive() noexcept {
        hasInactive_ = false;
        std::vector<std::unique_ptr<Entry>> dead;
        std::vector<std::unique_ptr<Entry>> kept;
        kept.reserve(entries_.size());
        for (std::unique_ptr<Entry>& entry : entries_) (entry->active ? kept : dead).push_back(std::move(entry));
        entries_ = std::move(kept);
        // `dead` dies here, after the list is consistent again.
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t notifications_ = 0;
    int depth_ = 0;
    bool hasInactive_ = false;
};

}  // namespace platform::detail
