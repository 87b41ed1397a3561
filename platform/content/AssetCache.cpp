/*
 * Shares one read among the handles that ask for the same key. Hold joins or starts an entry and
 * notes its generation in a claim; Drop follows the claim back and erases the entry when its count
 * reaches zero.
 */
#include "platform/content/AssetCache.h"

#include <cassert>

#include "platform/content/ContentTypeNames.h"

namespace platform {

std::string AssetCache::KeyOf(const ResourceLocation& location, const ContentBundleInfo* bundle) {
    return location.bundle + '\n' + location.path + '\n' + std::string(ContentTypeName(location.type)) + '\n' + location.dataType + '\n' +
           location.primaryKey + '\n' + (bundle ? std::to_string(bundle->crc) : "");
}

AssetCache::Loading AssetCache::Hold(uint64_t handle, const std::string& key, const std::function<Loading()>& read) {
    assert(!claims_.contains(handle) && "a handle holds one asset at most");
    auto entry = entries_.find(key);
    if (entry == entries_.end() || entry->second.loading.IsFailed()) {
        entry = entries_.insert_or_assign(key, Entry{nextGeneration_++, read()}).first;
    }
    ++entry->second.holders;
    claims_.emplace(handle, Claim{key, entry->second.generation});
    return entry->second.loading;
}

void AssetCache::Drop(uint64_t handle) {
    const auto claim = claims_.find(handle);
    if (claim == claims_.end()) return;
    const auto entry = entries_.find(claim->second.key);
    // If handle 1's read (generation 1) failed and handle 2 started generation 2 under the same
    // key, dropping handle 1 must not lower handle 2's count.
    if (entry != entries_.end() && entry->second.generation == claim->second.generation) {
        assert(entry->second.holders > 0 && "every holder of an entry is counted");
        if (--entry->second.holders == 0) entries_.erase(entry);
    }
    claims_.erase(claim);
}

}  // namespace platform
