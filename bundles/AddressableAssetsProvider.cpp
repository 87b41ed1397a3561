/*
 * Loads, hands out and releases the assets and scenes of labelled bundles through a content
 * system, keeping its tables in one shared State. Construct has to run first, as the other
 * operations reach that state through Tables, which throws without it. An asset load takes the
 * config's BundleLoads record, finds a location if no path was given, and ends in LoadInto, whose
 * completion callback stores the asset under "label/name" for GetAddressableAsset. Unloading
 * closes the record, so loads still running release their own handles when they complete. Scenes
 * have a separate table keyed by name alone, while downloading, cache clearing and size checks
 * leave both tables as they are.
 */
#include "bundles/AddressableAssetsProvider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/util/ErrorDescription.h"

namespace bundles {
namespace {

std::string LabelOf(const BundleConfig& config) { return config.AssetBundleId(); }

// Label "ui" and name "icon" give "ui/icon". Configs that share a label therefore share asset
// entries, although each has its own load record.
std::string KeyOf(const std::string& label, const std::string& name) { return label + "/" + name; }

// The content system reports a failed download or cache clear as an error or as false.
bool Succeeded(const platform::AsyncOperation<bool>& operation) { return !operation.Error() && operation.Result(); }

}  // namespace

// The logger and content system are kept as plain pointers, so both must outlive their use here.
// The state sits behind a shared pointer so that load callbacks can hold it weakly and notice that
// the provider is gone.
void AddressableAssetsProvider::Construct(logger::TbLogger& logger, platform::ContentSystem& content) {
    state_ = std::make_shared<State>();
    state_->logger = &logger;
    state_->content = &content;
    // A single-mode load replaces every loaded scene, so their handles are of no more use.
    sceneLoaded_ = platform::Engine::Current().GetSceneManager().SceneLoaded().Subscribe([this](const platform::SceneLoadedEvent& event) {
        // Additive loads leave the other scenes in place, so their handles stay.
        if (event.mode != platform::LoadSceneMode::Single) return;
        for (const auto& [name, handle] : state_->sceneOperations) state_->content->Release(handle);
        // LoadAddressableScene refuses names found in this table, so clearing it lets the replaced
        // scenes be loaded again.
        state_->sceneOperations.clear();
    });
}

AddressableAssetsProvider::State& AddressableAssetsProvider::Tables() const {
    if (!state_) throw std::logic_error("AddressableAssetsProvider: Construct was not called");
    return *state_;
}

// A null list and an empty one both count as having no references. Asset and scene loads ask for a
// warning; download and cache clearing, where an empty bundle is no problem, log it as
// information.
bool AddressableAssetsProvider::HasReferences(const BundleConfig& config, bool asWarning) const {
    const AssetReferenceList* references = config.AssetReferences();
    if (references != nullptr && !references->empty()) return true;
    const std::string message = "No bundle references registered: " + LabelOf(config);
    if (asWarning) {
        Tables().logger->LogWarning(message);
    } else {
        Tables().logger->LogInfo(message);
    }
    return false;
}

// A config is recognised by its address, not its label, so a copy of it gets a record of its own.
// The shared pointer keeps the record valid for running loads after the table grows or the entry
// is erased. After an unload, the next call creates a new open record; a closed one is never
// reopened.
std::shared_ptr<AddressableAssetsProvider::BundleLoads> AddressableAssetsProvider::LoadsFor(const BundleConfig& config) {
    auto& table = Tables().bundlesOperations;
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == &config; });
    if (it != table.end()) return it->second;
    table.emplace_back(&config, std::make_shared<BundleLoads>());
    return table.back().second;
}

// Takes the first location whose key contains the name anywhere: "tree" also matches
// "props/pinetree", so the order of locations matters. The result points into the given vector and
// is valid only as long as that vector is unchanged; null means no match.
const platform::ResourceLocation* AddressableAssetsProvider::GetAssetLocation(const std::vector<platform::ResourceLocation>& locations,
                                                                              const std::string& assetName) {
    auto it = std::find_if(locations.begin(), locations.end(), [&](const platform::ResourceLocation& location) {
        return location.primaryKey.find(assetName) != std::string::npos;
    });
    return it == locations.end() ? nullptr : &*it;
}

// The label is taken by value because the task can still be running after the caller's string is
// gone.
platform::Task<std::vector<platform::ResourceLocation>> AddressableAssetsProvider::LocationsOf(std::string label) {
    platform::ContentSystem& content = *Tables().content;
    platform::LocationsHandle handle = content.LoadResourceLocationsAsync(label);
    // The error is held back until the handle has been released, so success and failure both give
    // it up exactly once.
    std::exception_ptr error;
    std::vector<platform::ResourceLocation> locations;
    try {
        locations = co_await handle.operation;
    } catch (...) {
        error = std::current_exception();
    }
    content.Release(handle);
    if (error) std::rethrow_exception(error);
    co_return locations;
}

// Waits for one load and registers its result in the config's record. Returns false if the record
// was closed by an unload before this task resumed, and passes on the error of a failed load.
platform::Task<bool> AddressableAssetsProvider::LoadInto(std::shared_ptr<BundleLoads> loads, std::string key,
                                                         platform::AssetHandle handle) {
    // Settled at completion, whatever runs before this task resumes. The content system completing
    // the load is alive while the callback runs; the provider may not be.
    std::weak_ptr<State> weak = state_;
    platform::ContentSystem* content = Tables().content;
    // Only the id is captured; the callback rebuilds the handle from it and the operation it
    // receives.
    const uint64_t id = handle.id;
    handle.operation.OnCompleted(
        [weak, content, loads, key, id](const platform::AsyncOperation<std::shared_ptr<platform::Asset>>& operation) {
            const platform::AssetHandle finished{operation, id};
            std::shared_ptr<State> state = weak.lock();
            // The handle has no owner if the provider is gone, the load failed or the record was
            // closed, so it is released here. Otherwise it goes into the record and ReleaseAll
            // gives it up later.
            if (!state || operation.Error() || !loads->open) {
                content->Release(finished);
                return;
            }
            loads->handles.push_back(finished);
            // emplace keeps an existing entry. Loading "ui/icon" twice leaves two handles to
            // release but one asset entry, and the key is noted only by the load that inserted it.
            if (state->assetsLoaded.emplace(key, operation.Result()).second) loads->keys.push_back(key);
        });
    co_await handle.operation;
    // The callback or ReleaseAll has already released the handle in this case, so nothing is left
    // to free.
    if (!loads->open) {
        Tables().logger->LogWarning("Asset " + key + " was unloaded while it was loading; it was released");
        co_return false;
    }
    co_return true;
}

// The path goes straight to the content system without a location lookup. The name serves only as
// the key under which GetAddressableAsset finds the asset.
platform::Task<bool> AddressableAssetsProvider::LoadAddressableAsset(const BundleConfig& config, std::string assetName,
                                                                     std::string assetPath, platform::AssetType type) {
    if (!HasReferences(config, true)) co_return false;
    std::shared_ptr<BundleLoads> loads = LoadsFor(config);
    std::string key = KeyOf(LabelOf(config), assetName);
    co_return co_await LoadInto(std::move(loads), std::move(key), Tables().content->LoadAssetAsync(assetPath, type));
}

platform::Task<bool> AddressableAssetsProvider::LoadAddressableAsset(const BundleConfig& config, std::string assetName,
                                                                     platform::AssetType type) {
    if (!HasReferences(config, true)) co_return false;
    // Taken before the first wait on purpose. If the config is unloaded during the location
    // lookup, this record is closed and LoadInto drops the asset; a record fetched after the wait
    // would be a new open one, and the asset would stay loaded despite the unload.
    std::shared_ptr<BundleLoads> loads = LoadsFor(config);
    const std::string label = LabelOf(config);
    // Label and key are built before the wait, so the config is not touched after it.
    std::string key = KeyOf(label, assetName);
    const std::vector<platform::ResourceLocation> locations = co_await LocationsOf(label);
    const platform::ResourceLocation* location = GetAssetLocation(locations, assetName);
    if (location == nullptr) {
        Tables().logger->LogWarning("Asset location not found: " + assetName);
        co_return false;
    }
    co_return co_await LoadInto(std::move(loads), std::move(key), Tables().content->LoadAssetAsync(*location, type));
}

// Loads the non-scene references one after another. If one fails or runs out of locations, the
// earlier ones stay loaded until the config is unloaded.
platform::Task<bool> AddressableAssetsProvider::LoadAllAddressableAssets(const BundleConfig& config, platform::AssetType type) {
    if (!HasReferences(config, true)) co_return false;
    std::shared_ptr<BundleLoads> loads = LoadsFor(config);
    const std::string label = LabelOf(config);
    // A copy, so that changes to the config's list during the waits can't disturb the loop.
    const AssetReferenceList references = *config.AssetReferences();
    const std::vector<platform::ResourceLocation> locations = co_await LocationsOf(label);
    for (size_t index = 0; index < references.size(); ++index) {
        // References and locations are paired by position, and a scene still uses up its index.
        // With an asset, a scene and another asset in the list, the last one takes location 2.
        const NamedAssetReference& reference = references[index];
        if (reference.IsSceneAsset()) continue;
        // Checked after the scene test, so scenes at the end of the list need no location.
        if (index >= locations.size()) {
            throw std::out_of_range("LoadAllAddressableAssets: the label " + label + " has " + std::to_string(locations.size()) +
                                    " locations, too few for the reference " + reference.AssetName() + " at position " +
                                    std::to_string(index));
        }
        const bool loaded =
            co_await LoadInto(loads, KeyOf(label, reference.AssetName()), Tables().content->LoadAssetAsync(locations[index], type));
        // False means the config was unloaded meanwhile; starting the remaining loads would only
        // have them released again.
        if (!loaded) co_return false;
    }
    co_return true;
}

// A missing asset is an error, not a null result: it is logged and thrown as out_of_range. The
// name must be the one used for loading, which for LoadAllAddressableAssets is the reference's
// AssetName().
std::shared_ptr<platform::Asset> AddressableAssetsProvider::GetAddressableAsset(const BundleConfig& config, const std::string& name) {
    const std::string key = KeyOf(LabelOf(config), name);
    State& state = Tables();
    auto it = state.assetsLoaded.find(key);
    if (it == state.assetsLoaded.end()) {
        const std::string message = "Asset " + key + " is not loaded";
        state.logger->LogWarning(message);
        throw std::out_of_range(message);
    }
    return it->second;
}

// Closing the record makes later completions release their own handles, and clearing the list
// keeps a second call from releasing these twice. The keys remain, as UnLoadAddressableAsset still
// needs them to remove the asset entries.
void AddressableAssetsProvider::ReleaseAll(platform::ContentSystem& content, BundleLoads& loads) {
    loads.open = false;
    for (const platform::AssetHandle& handle : loads.handles) content.Release(handle);
    loads.handles.clear();
}

platform::Task<bool> AddressableAssetsProvider::UnLoadAddressableAsset(const BundleConfig& config) {
    State& state = Tables();
    auto it = std::find_if(state.bundlesOperations.begin(), state.bundlesOperations.end(),
                           [&](const auto& entry) { return entry.first == &config; });
    // Nothing was loaded for this config, or it has already been unloaded.
    if (it == state.bundlesOperations.end()) co_return false;
    // This copy keeps the record alive past the erase, which destroys the table's own pointer to
    // it.
    std::shared_ptr<BundleLoads> loads = it->second;
    state.bundlesOperations.erase(it);
    ReleaseAll(*state.content, *loads);
    const std::string label = LabelOf(config);
    if (const AssetReferenceList* references = config.AssetReferences()) {
        for (const NamedAssetReference& reference : *references) state.assetsLoaded.erase(KeyOf(label, reference.AssetName()));
    }
    // Entries stored under other names by this config's loads go with their released handles.
    for (const std::string& key : loads->keys) state.assetsLoaded.erase(key);
    co_return true;
}

// Closes every record, so loads in progress are dropped too. Scenes are left to
// UnLoadAllAddressableScenes.
platform::Task<bool> AddressableAssetsProvider::UnLoadAllAssets() {
    State& state = Tables();
    for (auto& [config, loads] : state.bundlesOperations) ReleaseAll(*state.content, *loads);
    state.bundlesOperations.clear();
    state.assetsLoaded.clear();
    co_return true;
}

// A throwing progress callback is logged and swallowed, so it can't abort the operation it reports
// on. An empty callback is allowed.
void AddressableAssetsProvider::Report(const ProgressCallback& progress, float fraction) const {
    if (!progress) return;
    try {
        progress(fraction);
    } catch (...) {
        Tables().logger->LogWarning("A progress callback failed: " + platform::DescribeError(std::current_exception()));
    }
}

// Polls once per frame until the operation is done. It neither throws the operation's error nor
// reports the final 1.0; callers check the outcome and report completion themselves. An operation
// that is already done causes no report and no wait.
template <class T>
platform::Task<void> AddressableAssetsProvider::FollowProgress(platform::AsyncOperation<T> operation, ProgressCallback progress) {
    while (!operation.IsDone()) {
        Report(progress, operation.Progress());
        co_await platform::NextFrame{};
    }
}

platform::Task<bool> AddressableAssetsProvider::LoadAddressableScene(const BundleConfig& config, std::string name,
                                                                     platform::LoadSceneMode sceneMode, ProgressCallback progress) {
    if (!HasReferences(config, true)) co_return false;
    const std::string label = LabelOf(config);
    const AssetReferenceList& references = *config.AssetReferences();
    auto reference =
        std::find_if(references.begin(), references.end(), [&](const NamedAssetReference& r) { return r.AssetName() == name; });
    if (reference == references.end()) {
        Tables().logger->LogWarning("No scene with name: " + name + " in bundle : " + label);
        co_return false;
    }
    // The key lacks the label, so scenes of the same name in two bundles can't be tracked
    // together. A scene still loading counts as loaded here.
    if (Tables().sceneOperations.contains(name)) {
        Tables().logger->LogWarning("The scene : " + name + " from : " + label + " is already loaded");
        co_return false;
    }
    const platform::SceneHandle handle = reference->LoadSceneAsync(*Tables().content, sceneMode, true, 100);
    // Stored before the wait, so a second request for the name is refused at once and an unload
    // can already find the handle.
    Tables().sceneOperations[name] = handle;
    co_await FollowProgress(handle.operation, progress);
    if (std::exception_ptr error = handle.operation.Error()) {
        // A failed load is forgotten, so the scene can be loaded again. An entry that is gone or
        // replaced meanwhile had its handle released by whoever removed it.
        auto& scenes = Tables().sceneOperations;
        // The id tells this load from a newer one: after an unload and a fresh load of the same
        // name, the entry holds another handle that must not be released here.
        if (auto it = scenes.find(name); it != scenes.end() && it->second.id == handle.id) {
            scenes.erase(it);
            Tables().content->Release(handle);
        }
        std::rethrow_exception(error);
    }
    Report(progress, 1.0f);
    co_return true;
}

platform::Task<bool> AddressableAssetsProvider::UnLoadAddressableScene(const BundleConfig& config, std::string name) {
    auto& scenes = Tables().sceneOperations;
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        Tables().logger->LogWarning("The scene : " + name + " from : " + LabelOf(config) + " is already unloaded");
        co_return false;
    }
    // The handle is copied and its entry erased before waiting, because the iterator may not
    // survive table changes made meanwhile. It also makes a second unload of the name return false
    // instead of unloading twice.
    const platform::SceneHandle handle = it->second;
    scenes.erase(it);
    co_return co_await Tables().content->UnloadSceneAsync(handle, true);
}

platform::Task<bool> AddressableAssetsProvider::UnLoadAllAddressableScenes() {
    // The handles are copied and the table emptied before the first wait; other calls may add or
    // remove scenes while this task is suspended, which would break a loop over the table itself.
    std::vector<platform::SceneHandle> handles;
    for (const auto& [name, handle] : Tables().sceneOperations) handles.push_back(handle);
    Tables().sceneOperations.clear();
    for (const platform::SceneHandle& handle : handles) co_await Tables().content->UnloadSceneAsync(handle, true);
    co_return true;
}

// False covers both a bundle without references and a failed download; only the failure is logged
// as an error.
platform::Task<bool> AddressableAssetsProvider::DownloadAllAddressableAssets(const BundleConfig& config, ProgressCallback progress) {
    if (!HasReferences(config, false)) co_return false;
    const std::string label = LabelOf(config);
    const platform::ContentHandle<bool> handle = Tables().content->DownloadDependenciesAsync(label, true);
    co_await FollowProgress(handle.operation, progress);
    if (!Succeeded(handle.operation)) {
        Tables().logger->LogError("Error downloading dependencies of bundle " + label);
        co_return false;
    }
    Report(progress, 1.0f);
    co_return true;
}

platform::Task<bool> AddressableAssetsProvider::DeleteAllAddressableAssets(const BundleConfig& config) {
    if (!HasReferences(config, false)) co_return false;
    const std::string label = LabelOf(config);
    const platform::ContentHandle<bool> handle = Tables().content->ClearDependencyCacheAsync(label, false);
    // The empty callback turns this into a plain wait for the end of the operation.
    co_await FollowProgress(handle.operation, {});
    Tables().content->Release(handle);
    if (!Succeeded(handle.operation)) {
        Tables().logger->LogError("Error clearing cache dependencies of bundle " + label);
        co_return false;
    }
    co_return true;
}

// Tells whether nothing is left to download for the label: a size of 0 gives true, 1,024 bytes
// give false. Only a null reference list is rejected; an empty one is still looked up, unlike in
// HasReferences.
platform::Task<bool> AddressableAssetsProvider::CheckAddressableAssetsDownloaded(const BundleConfig& config) {
    if (config.AssetReferences() == nullptr) {
        Tables().logger->LogWarning("Bundle config has invalid asset list");
        co_return false;
    }
    const platform::ContentHandle<int64_t> handle = Tables().content->GetDownloadSizeAsync(LabelOf(config));
    // Kept as in LocationsOf, so the handle is released before a failed query is passed on.
    std::exception_ptr error;
    int64_t size = 0;
    try {
        size = co_await handle.operation;
    } catch (...) {
        error = std::current_exception();
    }
    Tables().content->Release(handle);
    if (error) std::rethrow_exception(error);
    co_return size == 0;
}

}  // namespace bundles
