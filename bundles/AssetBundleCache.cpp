/*
 * Keeps loaded bundles in one process-wide map by name and, beside it, a list of the asset paths
 * in each, so that an asset name can be traced to its bundle without asking the bundle again.
 * Caching a bundle fills both; dropping its last reference clears both and then unloads it. A
 * scenes-only bundle gets a map entry but no list, so the asset searches pass it by. Nothing here
 * locks the shared state.
 */
#include "bundles/AssetBundleCache.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "bundles/AssetBundleManager.h"
#include "bundles/AssetBundleRef.h"
#include "bundles/AssetNotFoundException.h"
#include "platform/util/EngineLog.h"

namespace bundles {
namespace {

using AssetList = std::pair<std::string, std::vector<std::string>>;

struct CacheState {
    std::map<std::string, AssetBundleRef> _cachedAssetBundles;
    std::vector<AssetList> _assetNames;  // in the order the bundles were first listed
};

// The state is built at the first call, so it is ready even for a caller that runs during static
// initialization.
CacheState& State() {
    static CacheState state;
    return state;
}

std::vector<AssetList>::iterator FindList(const std::string& name) {
    auto& lists = State()._assetNames;
    return std::find_if(lists.begin(), lists.end(), [&](const AssetList& list) { return list.first == name; });
}

void RemoveList(const std::string& name) {
    if (const auto list = FindList(name); list != State()._assetNames.end()) State()._assetNames.erase(list);
}

// For "Shop" the key is "shop.asset": the path "assets/ui/Shop.asset" matches,
// "assets/ui/shop.prefab" does not. The folder is ignored, and a path ending in "/" has no file
// name and is passed over.
bool ListHolds(const std::vector<std::string>& paths, std::string_view assetName) {
    const std::string key = platform::ToLowerAscii(assetName) + ".asset";
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& path) {
        const std::string fileName = path.substr(path.find_last_of('/') + 1);  // npos + 1 is 0
        return !fileName.empty() && platform::ToLowerAscii(fileName) == key;
    });
}

}  // namespace

bool AssetBundleCache::IsAssetBundleCached(const std::string& name, const AssetBundleManager& assetBundleManager) {
    // With bundles disabled this is true even for a name for which GetCachedAssetBundle returns
    // null.
    return assetBundleManager.IsDisabledBundles() || State()._cachedAssetBundles.contains(name);
}

std::shared_ptr<platform::AssetBundle> AssetBundleCache::GetCachedAssetBundle(const std::string& name) {
    const auto& cached = State()._cachedAssetBundles;
    const auto entry = cached.find(name);
    return entry == cached.end() ? nullptr : entry->second.AssetBundle();
}

void AssetBundleCache::CacheAssetBundle(const std::string& name, std::shared_ptr<platform::AssetBundle> bundle) {
    if (!bundle || !bundle->IsAlive()) {
        platform::EngineLog::Error("AssetBundleCache.CacheAssetBundle: the bundle for '" + name + "' is null or unloaded; not cached");
        return;
    }
    auto& cached = State()._cachedAssetBundles;
    if (const auto old = cached.find(name); old != cached.end()) {
        // This copy keeps the old bundle alive after its entry is erased, so that it can still be
        // compared and unloaded.
        const std::shared_ptr<platform::AssetBundle> previous = old->second.AssetBundle();
        cached.erase(old);
        if (previous != bundle) {
            // AddAssetNames returns early for a scenes-only bundle, so without this the replaced
            // bundle's paths would stay listed under the name.
            RemoveList(name);
            previous->Unload(true);
        }
    }
    cached.emplace(name, AssetBundleRef(bundle));
    AddAssetNames(name, bundle);
}

void AssetBundleCache::AddAssetNames(const std::string& name, const std::shared_ptr<platform::AssetBundle>& bundle) {
    if (!bundle || !bundle->IsAlive() || bundle->IsStreamedSceneAssetBundle()) return;
    if (const auto list = FindList(name); list != State()._assetNames.end()) {
        // Overwriting in place keeps the bundle's position, which decides which bundle wins when
        // several hold the same asset.
        list->second = bundle->GetAllAssetNames();
    } else {
        State()._assetNames.emplace_back(name, bundle->GetAllAssetNames());
    }
}

bool AssetBundleCache::AssetBundleHasAsset(const std::string& assetBundleName, std::string_view assetName) {
    const auto list = FindList(assetBundleName);
    return list != State()._assetNames.end() && ListHolds(list->second, assetName);
}

std::string AssetBundleCache::GetAssetBundleNameByAssetName(std::string_view assetName) {
    for (const auto& [name, paths] : State()._assetNames) {
        if (ListHolds(paths, assetName)) return name;
    }
    throw AssetNotFoundException("Asset \"" + std::string(assetName) + "\" not found!");
}

void AssetBundleCache::UnloadAssetBundle(const std::string& name) {
    auto& cached = State()._cachedAssetBundles;
    const auto entry = cached.find(name);
    if (entry == cached.end()) return;
    entry->second.RemoveReference();
    if (!entry->second.ShouldUnload()) return;
    // Taken before the erase, which destroys the entry that holds the pointer.
    const std::shared_ptr<platform::AssetBundle> bundle = entry->second.AssetBundle();
    cached.erase(entry);
    RemoveList(name);
    bundle->Unload(true);
}

void AssetBundleCache::UnloadAll() {
    std::vector<std::string> names;
    // The names are copied first because UnloadAssetBundle may erase entries, which would
    // invalidate an iterator walking the map.
    for (const auto& [name, entry] : State()._cachedAssetBundles) names.push_back(name);
    for (const std::string& name : names) UnloadAssetBundle(name);
}

}  // namespace bundles
