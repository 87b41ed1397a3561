/*
 * Loads and unloads scenes by name through the engine and keeps an entry for each in scenes_,
 * which decides whether a request is accepted. An entry goes in when a load starts, gets its scene
 * when the load ends, and is erased after a failed load or a successful unload. Scene requests
 * that cannot be met log a warning and yield false, while asset calls have nothing to work on.
 * Construct has to come first, because the calls that log throw without a logger.
 */
#include "sceneflow/RecipeBundleManager.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/util/ErrorDescription.h"

namespace bundles {
namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// Keeps only the address, so the logger must outlive this manager.
void RecipeBundleManager::Construct(logger::TbLogger& logger) { logger_ = &logger; }

bool RecipeBundleManager::HoldsScene(const std::string& name) const {
    auto it = scenes_.find(name);
    // An entry whose scene was unloaded elsewhere has loading false and an empty reference, so it
    // counts as not held and its name can be loaded again.
    return it != scenes_.end() && (it->second.loading || it->second.scene);
}

platform::Task<bool> RecipeBundleManager::LoadAddressableScene(std::string addressableId, std::string name,
                                                               platform::LoadSceneMode sceneMode, ProgressCallback progress) {
    const logger::TbLogger& log = Logger();
    platform::Engine& engine = platform::Engine::Current();
    if (!engine.Scenes().Contains(name)) {
        log.LogWarning("RecipeBundleManager: no scene " + Quoted(name) + " of " + Quoted(addressableId) +
                       " is registered; nothing was loaded");
        co_return false;
    }
    if (HoldsScene(name)) {
        log.LogWarning("RecipeBundleManager: the scene " + Quoted(name) + " is loaded already; it was not loaded again");
        co_return false;
    }
    platform::SceneLoadParameters parameters;
    parameters.mode = sceneMode;
    platform::AsyncOperation<platform::Ref<platform::Scene>> operation =
        engine.GetSceneManager().LoadSceneAsync(name, std::move(parameters));
    // Recorded before the first wait, so a second load of the name is refused and an unload can
    // tell that it is still loading.
    scenes_[name] = LoadedScene{addressableId, nullptr, true};

    // An error in the caller's callback is logged and dropped, so it cannot break the load.
    auto report = [&](float fraction) {
        if (!progress) return;
        try {
            progress(fraction);
        } catch (...) {
            log.LogWarning("RecipeBundleManager: a progress callback failed: " + platform::DescribeError(std::current_exception()));
        }
    };
    while (!operation.IsDone()) {
        report(operation.Progress());
        co_await platform::NextFrame{};
    }
    platform::Ref<platform::Scene> scene;
    // The operation is done by now, so this yields the scene or throws the load's error. Erasing
    // the entry then frees the name for another try.
    try {
        scene = co_await operation;
    } catch (...) {
        scenes_.erase(name);
        throw;
    }
    scenes_[name] = LoadedScene{addressableId, scene, false};
    // Comes after the entry is complete, and is sent even if the loop above never ran.
    report(1.0f);
    co_return true;
}

platform::Task<bool> RecipeBundleManager::UnLoadAddressableScene(std::string addressableId, std::string name) {
    const logger::TbLogger& log = Logger();
    auto it = scenes_.find(name);
    if (!HoldsScene(name)) {
        if (it != scenes_.end()) scenes_.erase(it);  // unloaded elsewhere
        log.LogWarning("RecipeBundleManager: the scene " + Quoted(name) + " of " + Quoted(addressableId) +
                       " is not loaded; nothing was unloaded");
        co_return false;
    }
    // The iterator can be used here, as HoldsScene is true only for a name that has an entry.
    if (it->second.loading) {
        log.LogWarning("RecipeBundleManager: the scene " + Quoted(name) + " is still loading; it was not unloaded");
        co_return false;
    }
    platform::Scene& scene = *it->second.scene;
    try {
        co_await platform::Engine::Current().GetSceneManager().UnloadSceneAsync(scene);
    } catch (...) {
        // The entry stays, so the unload can be tried again.
        log.LogWarning("RecipeBundleManager: the scene " + Quoted(name) +
                       " could not be unloaded: " + platform::DescribeError(std::current_exception()));
        co_return false;
    }
    // Erases by name, since other calls may have changed the map during the wait and the iterator
    // may no longer be valid.
    scenes_.erase(name);
    co_return true;
}

platform::Task<bool> RecipeBundleManager::UnLoadAllAddressableScenes(std::string addressableId) {
    // Names are collected first because each successful unload erases from scenes_, which would
    // upset a loop over the map.
    std::vector<std::string> names;
    for (const auto& [name, loaded] : scenes_) {
        if (loaded.addressableId == addressableId && HoldsScene(name)) names.push_back(name);
    }
    bool all = true;
    for (const std::string& name : names) {
        const bool unloaded = co_await UnLoadAddressableScene(addressableId, name);
        // One failure does not stop the rest: results of true, false, true unload two scenes and
        // yield false. With no scene held under the id, the result is true.
        all = all && unloaded;
    }
    co_return all;
}

platform::Task<bool> RecipeBundleManager::UnLoadAddressableAsset(std::string addressableId) {
    Logger().LogWarning("RecipeBundleManager: no assets of " + Quoted(addressableId) + " are loaded; nothing was unloaded");
    co_return false;
}

platform::Task<bool> RecipeBundleManager::UnLoadAllAddressableAssets(BundleProviderType) { co_return true; }

platform::Task<bool> RecipeBundleManager::DownloadAllAddressableAssets(std::string, ProgressCallback progress) {
    if (progress) progress(1.0f);
    co_return true;
}

platform::Task<bool> RecipeBundleManager::DeleteAllAddressableAssets(std::string) { co_return true; }

platform::Task<bool> RecipeBundleManager::CheckAddressableAssetsDownloaded(std::string) { co_return true; }

platform::Task<bool> RecipeBundleManager::LoadAssetByKey(std::string addressableId, std::string assetName, std::string,
                                                         platform::AssetType) {
    co_return NoContent(addressableId, assetName);
}

platform::Task<bool> RecipeBundleManager::LoadAssetByName(std::string addressableId, std::string assetName, platform::AssetType) {
    co_return NoContent(addressableId, assetName);
}

platform::Task<bool> RecipeBundleManager::LoadAllAssets(std::string addressableId, platform::AssetType) {
    co_return NoContent(addressableId, "*");
}

platform::Task<std::shared_ptr<platform::Asset>> RecipeBundleManager::GetAsset(std::string addressableId, std::string name) {
    // With no co_await or co_return this is a plain function, so the error is thrown by the call
    // itself and not carried by a task.
    throw std::runtime_error("RecipeBundleManager: no asset " + Quoted(name) + " of " + Quoted(addressableId) +
                             " is loaded; this manager holds no content");
}

const logger::TbLogger& RecipeBundleManager::Logger() const {
    if (!logger_) throw std::logic_error("RecipeBundleManager: no logger was injected; call Construct first");
    return *logger_;
}

bool RecipeBundleManager::NoContent(const std::string& addressableId, const std::string& assetName) const {
    Logger().LogWarning("RecipeBundleManager: no content is available; the asset " + Quoted(assetName) + " of " + Quoted(addressableId) +
                        " was not loaded");
    return false;
}

}  // namespace bundles
