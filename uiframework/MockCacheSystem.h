#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "uiframework/ICache.h"

namespace uiframework {

// An in-memory cache keyed by the whole id, bounded by a byte budget: adding past the budget evicts
// the least recently used entries (a look-up or an add makes an entry the most recent). An entry
// costs its id's and its data's bytes; one larger than the whole budget is not kept.
class MockCacheSystem : public ICache {
public:
    static constexpr size_t kDefaultByteBudget = 32u << 20;

    MockCacheSystem() = default;
    explicit MockCacheSystem(size_t byteBudget) : byteBudget_(byteBudget) {}

    // An empty id finds nothing.
    bool TryGet(const std::string& id, std::string& data) override;
    // An empty id is refused with a log line. Data too large for the budget is not kept, and the
    // id's old entry goes too, so a look-up never returns stale bytes.
    void Add(const std::string& id, std::string data) override;

    size_t ByteBudget() const { return byteBudget_; }
    // Bytes held by all entries.
    size_t SizeBytes() const { return sizeBytes_; }
    size_t Count() const { return index_.size(); }

private:
    struct Entry {
        std::string id;
        std::string data;
        size_t Cost() const { return id.size() + data.size(); }
    };
    using Recency = std::list<Entry>;  // most recent first

    void Erase(Recency::iterator entry);
    void EvictUntilFits(size_t cost);

    size_t byteBudget_ = kDefaultByteBudget;
    size_t sizeBytes_ = 0;
    Recency recency_;
    std::unordered_map<std::string, Recency::iterator> index_;
};

}  // namespace uiframework
