/*
 * Ties an observer's registration to the life of a handle, which refers to its source weakly and
 * detaches by id through Dispose.
 */
#include "platform/reactive/Subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(std::weak_ptr<detail::SubscriptionSource> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}

Subscription::~Subscription() { Dispose(); }

Subscription::Subscription(Subscription&& other) noexcept : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        source_ = std::move(other.source_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Dispose() noexcept {
    // Emptied first: Unsubscribe may destroy captures that reach this handle again, and a nested
    // Dispose then finds no source.
    std::weak_ptr<detail::SubscriptionSource> source = std::move(source_);
    if (std::shared_ptr<detail::SubscriptionSource> alive = source.lock()) alive->Unsubscribe(id_);
    id_ = 0;
}

}  // namespace platform
