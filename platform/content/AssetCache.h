#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/content/ContentCatalog.h"
#include "platform/content/LoadedAsset.h"
#include "platform/content/ResourceLocation.h"
#include "platform/tasks/Task.h"

namespace platform {

// The assets that handles hold, one per key, each shared by all its holders: the read that the
// first holder started serves the later ones, and the asset leaves with its last holder. A read
// that failed is not joined; the next holder starts another.
class AssetCache {
public:
    using Loading = Task<std::shared_ptr<const LoadedAsset>>;

    // One asset per location: the same file read for another address is another asset. With the
    // bundle's CRC: after a catalog update a rebuilt bundle's assets are new assets.
    static std::string KeyOf(const ResourceLocation& location, const ContentBundleInfo* bundle);

    // The asset under the key, held for the handle from now on: cached, or else read by `read`.
    // A handle holds one asset at most.
    Loading Hold(uint64_t handle, const std::string& key, const std::function<Loading()>& read);
    // The handle lets go of its asset, if it holds one.
    void Drop(uint64_t handle);

private:
    struct Entry {
        uint64_t generation;
        Loading loading;
        int holders = 0;
    };
    // A holder counts only for the entry it joined: a failed entry replaced under the same key
    // is not the replacement's.
    struct Claim {
        std::string key;
        uint64_t generation;
    };

    std::map<std::string, Entry> entries_;
    std::map<uint64_t, Claim> claims_;
    uint64_t nextGeneration_ = 1;
};

}  // namespace platform
