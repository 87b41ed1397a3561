#pragma once

#include <cstdint>
#include <memory>

namespace platform {

namespace detail {

// What a subscription detaches from: the observer list of one source.
class SubscriptionSource {
public:
    virtual void Unsubscribe(std::uint64_t id) noexcept = 0;

protected:
    ~SubscriptionSource() = default;
};

}  // namespace detail

// Keeps one observer attached to its source while it lives. Move-only; disposes when destroyed.
// Disposing after the source is gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriptionSource> source, std::uint64_t id);
    ~Subscription();

    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Detaches the observer; it is never called again. Safe to call more than once.
    void Dispose() noexcept;

private:
    std::weak_ptr<detail::SubscriptionSource> source_;
    std::uint64_t id_ = 0;
};

}  // namespace platform
