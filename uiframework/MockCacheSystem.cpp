/*
 * Pairs a recency list, which owns the entries, with an index of iterators into it, so look-ups,
 * promotions and evictions need no scan. Both containers and the byte total must change together.
 */
#include "uiframework/MockCacheSystem.h"

#include <iterator>
#include <utility>

#include "platform/util/EngineLog.h"

namespace uiframework {

bool MockCacheSystem::TryGet(const std::string& id, std::string& data) {
    const auto found = index_.find(id);
    if (found == index_.end()) return false;
    // Splicing moves the node without copying it, so the iterator held in the index stays valid.
    recency_.splice(recency_.begin(), recency_, found->second);
    data = found->second->data;
    return true;
}

void MockCacheSystem::Add(const std::string& id, std::string data) {
    if (id.empty()) {
        platform::EngineLog::Error("MockCacheSystem.Add: the id is empty; nothing is cached");
        return;
    }
    if (const auto found = index_.find(id); found != index_.end()) Erase(found->second);
    Entry entry{id, std::move(data)};
    const size_t cost = entry.Cost();
    // Checked before evicting, as an oversized entry would otherwise empty the cache and still not
    // fit.
    if (cost > byteBudget_) return;
    EvictUntilFits(cost);
    recency_.push_front(std::move(entry));
    index_.emplace(id, recency_.begin());
    sizeBytes_ += cost;
}

void MockCacheSystem::Erase(Recency::iterator entry) {
    sizeBytes_ -= entry->Cost();
    // The index goes first because the key is read from the list node erased next.
    index_.erase(entry->id);
    recency_.erase(entry);
}

void MockCacheSystem::EvictUntilFits(size_t cost) {
    while (!recency_.empty() && sizeBytes_ + cost > byteBudget_) Erase(std::prev(recency_.end()));
}

}  // namespace uiframework
