#include "platform/content/ContentSystem.h"


#include <algorithm>
#include <map>
#include <optional>
#include <typeinfo>

#include "platform/content/AssetLoader.h"
#include "platform/content/BundleCache.h"
#include "platform/content/BundleLoader.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentTypeNames.h"
#include "platform/content/HttpClient.h"
#include "platform/content/RuntimeProperties.h"
#include "platform/core/EngineServices.h"
#include "platform/di/TypeName.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

void LogError(const std::string& context, const std::string& what) { EngineLog::Error("ContentSystem." + context + ": " + what); }

[[noreturn]] void ThrowUnknownKey(const std::string& key) { throw ContentError("No content is found for the key " + Quoted(key)); }

// One cached asset per location: the same file read for another address is another asset.
std::string CacheKeyOf(const ResourceLocation& location) {
    return location.bundle + '\n' + location.path + '\n' + std::string(ContentTypeName(location.type)) + '\n' +
           location.dataType + '\n' + location.primaryKey;
}

void RefuseScene(const ResourceLocation& location) {
    if (location.type == ContentType::Scene) {
        throw ContentError("The content " + Quoted(location.primaryKey) + " is a scene, which loads through LoadSceneAsync");
    }
}

ContentError WrongType(const ResourceLocation& location, const Asset& asset, const AssetType& type) {
    return ContentError("The asset " + Quoted(location.primaryKey) + " is a " + DemangleTypeName(typeid(asset).name()) + ", not a " +
                        type.name);
}

SceneManager& EngineScenes() {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) throw ContentError("No engine runs to load scenes");
    return engine->GetSceneManager();
}

// Bytes done over bytes needed, while one of the bundles downloads.
ProgressReport DownloadProgress(AsyncOperation<bool> operation, uint64_t done, uint64_t size, uint64_t total) {
    return [operation, done, size, total](float fraction) mutable {
        operation.SetProgress(static_cast<float>((static_cast<double>(done) + fraction * static_cast<double>(size)) / static_cast<double>(total)));
    };
}

template <class T>
ProgressReport ProgressOf(AsyncOperation<T> operation) {
    return [operation](float fraction) mutable { operation.SetProgress(fraction); };
}

}  // namespace

struct ContentSystem::State : TaskOwner {
    // What a cached asset holds: the asset and the bundles it was read from, kept open with it.
    struct LoadedAsset {
        std::shared_ptr<Asset> asset;
        std::vector<std::shared_ptr<const BundleArchive>> bundles;
    };
    struct CachedAsset {
        uint64_t generation;
        Task<std::shared_ptr<const LoadedAsset>> loading;
        int handles = 0;
    };
    // A live handle; an asset handle also names the cached asset it holds (empty: none).
    struct HandleRecord {
        std::string cacheKey;
        uint64_t generation = 0;
    };

    explicit State(const ApplicationFolders& folders) : properties(folders), bundles(folders, properties) {}

    ContentCatalog catalog;
    RuntimeProperties properties;
    BundleLoader bundles;
    AssetLoader loader;
    std::map<std::string, CachedAsset> cache;
    std::map<uint64_t, HandleRecord> handles;
    uint64_t nextHandle = 1;
    uint64_t nextGeneration = 1;

    uint64_t NewHandle() {
        handles.emplace(nextHandle, HandleRecord{});
        return nextHandle++;
    }

    void Release(uint64_t id) {
        if (id == 0 || id >= nextHandle) {
            EngineLog::Error("ContentSystem.Release: the handle is not one of this content system");
            return;
        }
        const auto handle = handles.find(id);
        if (handle == handles.end()) {
            EngineLog::Error("ContentSystem.Release: the handle is released already");
            return;
        }
        DropAsset(handle->second);
        handles.erase(handle);
    }

    void DropAsset(HandleRecord& handle) {
        if (handle.cacheKey.empty()) return;
        const auto cached = cache.find(handle.cacheKey);
        if (cached != cache.end() && cached->second.generation == handle.generation && --cached->second.handles == 0) {
            cache.erase(cached);
        }
        handle.cacheKey.clear();
    }

    void DropAsset(uint64_t id) {
        if (const auto handle = handles.find(id); handle != handles.end()) DropAsset(handle->second);
    }

    // Completes the operation with the work's outcome (a failure is logged), then releases the
    // handle when asked.
    template <class T>
    Task<void> Drive(uint64_t id, AsyncOperation<T> operation, Task<T> work, bool autoRelease, std::string context) {
        try {
            T value = co_await work;
            operation.Succeed(std::move(value));
        } catch (...) {
            LogError(context, DescribeError(std::current_exception()));
            operation.Fail(std::current_exception());
        }
        if (autoRelease && handles.contains(id)) Release(id);
    }

    std::optional<ResourceLocation> AssetLocationOf(const std::string& key) const {
        for (const ContentEntry& entry : catalog.Entries()) {
            if (entry.address == key) return ResourceLocation{entry.address, entry.type, entry.dataType, entry.bundle, entry.path};
        }
        std::vector<ResourceLocation> located = catalog.Locate(key);
        if (located.empty()) return std::nullopt;
        return located.front();
    }

    std::vector<ContentBundleInfo> BundlesOf(const std::string& bundleId, const std::string& address) const {
        std::vector<ContentBundleInfo> infos;
        for (const ContentBundleInfo* info : catalog.BundleWithDependencies(bundleId)) infos.push_back(*info);
        if (infos.empty()) throw ContentError("The bundle " + Quoted(bundleId) + " of " + Quoted(address) + " is not in the catalog");
        return infos;
    }

    // The remote bundles a key needs, with their URLs; throws ContentError for an unknown key.
    std::vector<std::pair<ContentBundleInfo, std::string>> RemoteBundlesFor(const std::string& key) {
        if (catalog.Locate(key).empty()) ThrowUnknownKey(key);
        std::vector<std::pair<ContentBundleInfo, std::string>> remote;
        for (const ContentBundleInfo* info : catalog.BundlesFor(key)) {
            std::string url = bundles.LoadPathOf(*info);
            if (BundleLoader::IsRemote(url)) remote.emplace_back(*info, std::move(url));
        }
        return remote;
    }

    Task<std::vector<std::shared_ptr<const BundleArchive>>> OpenAll(std::vector<ContentBundleInfo> infos, ProgressReport progress) {
        std::vector<std::shared_ptr<const BundleArchive>> archives;
        for (size_t i = 0; i < infos.size(); ++i) {
            const float count = static_cast<float>(infos.size());
            ProgressReport part = [progress, i, count](float fraction) {
                if (progress) progress((static_cast<float>(i) + fraction) / count);
            };
            archives.push_back(co_await bundles.Open(infos[i], std::move(part)));
        }
        co_return archives;
    }

    Task<std::vector<ResourceLocation>> Locations(std::string key) {
        co_await NextTurn();
        co_return catalog.Locate(key);
    }

    Task<std::shared_ptr<const LoadedAsset>> ReadAsset(ResourceLocation location, ProgressReport progress) {
        co_await NextTurn();
        auto loaded = std::make_shared<LoadedAsset>();
        loaded->bundles = co_await OpenAll(BundlesOf(location.bundle, location.primaryKey), std::move(progress));
        loaded->asset = loader.Load(location, loaded->bundles.front());
        co_return loaded;
    }

    // The cached asset of the location, shared and counted for the handle; a handle released
    // already gets a load of its own that is not cached.
    Task<std::shared_ptr<const LoadedAsset>> Hold(uint64_t id, const ResourceLocation& location, ProgressReport progress) {
        const auto handle = handles.find(id);
        if (handle == handles.end()) return ReadAsset(location, std::move(progress));
        // With its bundle's CRC: after a catalog update a rebuilt bundle's assets are new assets.
        const ContentBundleInfo* bundle = catalog.FindBundle(location.bundle);
        const std::string key = CacheKeyOf(location) + '\n' + (bundle ? std::to_string(bundle->crc) : "");
        auto cached = cache.find(key);
        if (cached == cache.end() || cached->second.loading.IsFailed()) {
            const uint64_t generation = nextGeneration++;
            cached = cache.insert_or_assign(key, CachedAsset{generation, ReadAsset(location, std::move(progress))}).first;
        }
        ++cached->second.handles;
        handle->second = {key, cached->second.generation};
        return cached->second.loading;
    }

    Task<std::shared_ptr<Asset>> LoadAsset(std::optional<std::string> key, ResourceLocation location, AssetType type, AssetHandle handle) {
        co_await NextTurn();
        const uint64_t id = handle.id;
        if (!type.matches) throw ContentError("The asset type to load is empty");
        if (key) {
            std::optional<ResourceLocation> found = AssetLocationOf(*key);
            if (!found) ThrowUnknownKey(*key);
            location = std::move(*found);
        }
        RefuseScene(location);
        const Task<std::shared_ptr<const LoadedAsset>> loading = Hold(id, location, ProgressOf(handle.operation));
        std::shared_ptr<const LoadedAsset> loaded;
        try {
            loaded = co_await loading;
        } catch (...) {
            DropAsset(id);
            throw;
        }
        if (!type.matches(*loaded->asset)) {
            DropAsset(id);
            throw WrongType(location, *loaded->asset, type);
        }
        co_return loaded->asset;
    }

    // A bundle read within the call: an embedded one from its file, a remote one from the cache only.
    std::shared_ptr<const BundleArchive> OpenNow(const ContentBundleInfo& info, const std::string& key) {
        const std::string path = bundles.LoadPathOf(info);
        std::optional<std::string> bytes;
        if (BundleLoader::IsRemote(path)) {
            bytes = bundles.Cache().Read(info);
            if (!bytes) {
                throw ContentError("The bundle " + Quoted(info.id) + " of " + Quoted(key) +
                                   " is remote and not in the cache; it loads now only once downloaded");
            }
        } else {
            bytes = ReadWholeFile(path);
            if (!bytes) throw ContentError("The bundle " + Quoted(info.id) + " cannot be read from " + Quoted(path));
            BundleLoader::CheckBytes(info, path, *bytes);
        }
        try {
            return std::make_shared<const BundleArchive>(BundleArchive::Read(std::move(*bytes)));
        } catch (const ContentError& error) {
            throw ContentError("The bundle " + Quoted(info.id) + " cannot be read: " + error.what());
        }
    }

    std::shared_ptr<Asset> LoadNow(const std::string& key, const AssetType& type) {
        if (!type.matches) throw ContentError("The asset type to load is empty");
        const std::optional<ResourceLocation> location = AssetLocationOf(key);
        if (!location) ThrowUnknownKey(key);
        RefuseScene(*location);
        std::vector<std::shared_ptr<const BundleArchive>> archives;
        for (const ContentBundleInfo& info : BundlesOf(location->bundle, key)) archives.push_back(OpenNow(info, key));
        std::shared_ptr<Asset> asset = loader.Load(*location, archives.front());
        if (!type.matches(*asset)) throw WrongType(*location, *asset, type);
        return asset;
    }

    Task<Ref<Scene>> LoadScene(std::string address, LoadSceneMode mode, SceneHandle handle) {
        co_await NextTurn();
        const auto entry = std::find_if(catalog.Entries().begin(), catalog.Entries().end(),
                                        [&](const ContentEntry& candidate) { return candidate.address == address; });
        if (entry == catalog.Entries().end()) ThrowUnknownKey(address);
        if (entry->type != ContentType::Scene) {
            throw ContentError("The content " + Quoted(address) + " is a " + std::string(ContentTypeName(entry->type)) + ", not a scene");
        }
        const std::string recipe = entry->path;
        co_await OpenAll(BundlesOf(entry->bundle, address), ProgressOf(handle.operation));
        SceneLoadParameters parameters;
        parameters.mode = mode;
        co_return co_await EngineScenes().LoadSceneAsync(recipe, std::move(parameters));
    }

    Task<bool> UnloadScene(SceneHandle handle, bool autoRelease) {
        co_await NextTurn();
        bool unloaded = false;
        if (!handle.IsValid() || !handles.contains(handle.id)) {
            LogError("UnloadSceneAsync", "the scene handle is not valid or is released already");
        } else if (!handle.operation.IsDone() || handle.operation.Error() || !handle.operation.Result()) {
            LogError("UnloadSceneAsync", "the scene handle holds no loaded scene");
        } else {
            try {
                co_await EngineScenes().UnloadSceneAsync(*handle.operation.Result());
                unloaded = true;
            } catch (...) {
                LogError("UnloadSceneAsync", DescribeError(std::current_exception()));
            }
        }
        if (autoRelease && handles.contains(handle.id)) Release(handle.id);
        co_return unloaded;
    }

    Task<bool> DownloadDependencies(std::string key, ContentHandle<bool> handle) {
        co_await NextTurn();
        std::vector<std::pair<ContentBundleInfo, std::string>> needed;
        uint64_t total = 0;
        try {
            const BundleCache cached = bundles.Cache();
            for (auto& [info, url] : RemoteBundlesFor(key)) {
                if (cached.Has(info)) continue;
                total += info.size;
                needed.emplace_back(std::move(info), std::move(url));
            }
            uint64_t done = 0;
            for (auto& [info, url] : needed) {
                co_await bundles.Download(info, url, DownloadProgress(handle.operation, done, info.size, std::max<uint64_t>(total, 1)));
                done += info.size;
            }
        } catch (const ContentError& error) {
            LogError("DownloadDependenciesAsync(" + Quoted(key) + ")", error.what());
            co_return false;
        }
        co_return true;
    }

    Task<bool> ClearDependencyCache(std::string key, ContentHandle<bool>) {
        co_await NextTurn();
        try {
            BundleCache cached = bundles.Cache();
            for (const auto& [info, url] : RemoteBundlesFor(key)) cached.Remove(info);
        } catch (const ContentError& error) {
            LogError("ClearDependencyCacheAsync(" + Quoted(key) + ")", error.what());
            co_return false;
        }
        co_return true;
    }

    Task<int64_t> DownloadSize(std::string key, ContentHandle<int64_t>) {
        co_await NextTurn();
        const BundleCache cached = bundles.Cache();
        int64_t size = 0;
        for (const auto& [info, url] : RemoteBundlesFor(key)) {
            if (!cached.Has(info)) size += static_cast<int64_t>(info.size);
        }
        co_return size;
    }

    Task<bool> UpdateCatalog(std::vector<std::string> ids, ContentHandle<bool>) {
        co_await NextTurn();
        const std::string context = "UpdateCatalogs";
        for (const std::string& id : ids) {
            if (id != catalog.Id()) {
                LogError(context, "no catalog " + Quoted(id) + " is loaded");
                co_return false;
            }
        }
        if (catalog.RemoteCatalogPath().empty()) co_return true;
        std::string url;
        try {
            url = properties.Evaluate(catalog.RemoteCatalogPath());
        } catch (const ContentError& error) {
            LogError(context, error.what());
            co_return false;
        }
        if (!BundleLoader::IsRemote(url)) co_return true;

        const HttpResponse response = co_await HttpClient::GetAsync(url);
        if (!response.error.empty() || response.status != 200) {
            const std::string reason = response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
            LogError(context, "the catalog from " + Quoted(url) + " cannot be fetched (" + reason + "); the current catalog stays");
            co_return false;
        }
        std::optional<ContentCatalog> remote;
        try {
            remote = ContentCatalog::Parse(response.body);
        } catch (const ContentError& error) {
            LogError(context, "the catalog from " + Quoted(url) + " is refused (" + error.what() + "); the current catalog stays");
            co_return false;
        }
        if (remote->Id() != catalog.Id()) {
            LogError(context, "the catalog from " + Quoted(url) + " is " + Quoted(remote->Id()) + ", not " + Quoted(catalog.Id()) +
                                  "; the current catalog stays");
            co_return false;
        }
        catalog = std::move(*remote);
        EngineLog::Log("ContentSystem: the catalog " + Quoted(catalog.Id()) + " is updated from " + Quoted(url));
        co_return true;
    }
};

ContentSystem::ContentSystem(const ApplicationFolders& folders) : state_(std::make_unique<State>(folders)) {}

ContentSystem::~ContentSystem() = default;

void ContentSystem::LoadCatalog(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw ContentError("The content catalog " + Quoted(file.string()) + " cannot be read");
    try {
        SetCatalog(ContentCatalog::Parse(*text));
    } catch (const ContentError& error) {
        throw ContentError(std::string(error.what()) + " (in " + Quoted(file.string()) + ")");
    }
}

void ContentSystem::SetCatalog(ContentCatalog catalog) { state_->catalog = std::move(catalog); }

const ContentCatalog& ContentSystem::Catalog() const { return state_->catalog; }

void ContentSystem::SetRuntimeProperty(std::string name, std::function<std::string()> value) {
    state_->properties.Set(std::move(name), std::move(value));
}

void ContentSystem::ClearRuntimePropertyCache() { state_->properties.ClearCache(); }

void ContentSystem::RegisterDataType(std::string dataType, DataAssetReader reader) {
    state_->loader.RegisterDataType(std::move(dataType), std::move(reader));
}

AssetHandle ContentSystem::LoadAssetAsync(const std::string& key, const AssetType& type) {
    AssetHandle handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->LoadAsset(key, {}, type, handle), false,
                  "LoadAssetAsync(" + Quoted(key) + ")");
    return handle;
}

AssetHandle ContentSystem::LoadAssetAsync(const ResourceLocation& location, const AssetType& type) {
    AssetHandle handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->LoadAsset(std::nullopt, location, type, handle), false,
                  "LoadAssetAsync(" + Quoted(location.primaryKey) + ")");
    return handle;
}

std::shared_ptr<Asset> ContentSystem::LoadAssetNow(const std::string& key, const AssetType& type) { return state_->LoadNow(key, type); }

LocationsHandle ContentSystem::LoadResourceLocationsAsync(const std::string& key) {
    LocationsHandle handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->Locations(key), false, "LoadResourceLocationsAsync(" + Quoted(key) + ")");
    return handle;
}

SceneHandle ContentSystem::LoadSceneAsync(const std::string& address, LoadSceneMode mode, bool /*activateOnLoad*/, int /*priority*/) {
    SceneHandle handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->LoadScene(address, mode, handle), false, "LoadSceneAsync(" + Quoted(address) + ")");
    return handle;
}

AsyncOperation<bool> ContentSystem::UnloadSceneAsync(const SceneHandle& handle, bool autoReleaseHandle) {
    AsyncOperation<bool> operation;
    state_->Drive(0, operation, state_->UnloadScene(handle, autoReleaseHandle), false, "UnloadSceneAsync");
    return operation;
}

ContentHandle<bool> ContentSystem::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    ContentHandle<bool> handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->DownloadDependencies(key, handle), autoReleaseHandle,
                  "DownloadDependenciesAsync(" + Quoted(key) + ")");
    return handle;
}

ContentHandle<bool> ContentSystem::ClearDependencyCacheAsync(const std::string& key, bool autoReleaseHandle) {
    ContentHandle<bool> handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->ClearDependencyCache(key, handle), autoReleaseHandle,
                  "ClearDependencyCacheAsync(" + Quoted(key) + ")");
    return handle;
}

ContentHandle<int64_t> ContentSystem::GetDownloadSizeAsync(const std::string& key) {
    ContentHandle<int64_t> handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->DownloadSize(key, handle), false, "GetDownloadSizeAsync(" + Quoted(key) + ")");
    return handle;
}

ContentHandle<bool> ContentSystem::UpdateCatalogs(std::vector<std::string> catalogIds, bool autoReleaseHandle) {
    ContentHandle<bool> handle{{}, state_->NewHandle()};
    state_->Drive(handle.id, handle.operation, state_->UpdateCatalog(std::move(catalogIds), handle), autoReleaseHandle, "UpdateCatalogs");
    return handle;
}

void ContentSystem::ReleaseHandle(uint64_t id) { state_->Release(id); }

}  // namespace platform
