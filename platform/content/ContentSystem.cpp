/*
 * Runs the content operations behind handles: a public asynchronous call starts a coroutine
 * through State::Start and returns at once, and Drive later settles the handle's operation with
 * the outcome. State owns the parts, which share one catalog and one set of run-time properties by
 * reference. Its loading coroutines wait for NextTurn first, so their faults arrive through the
 * operation and not as exceptions from the call. Assets loaded for a live handle are held in the
 * cache under its id until Release, while LoadNow works without handle or cache.
 */
#include "platform/content/ContentSystem.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "platform/content/AssetCache.h"
#include "platform/content/AssetLoader.h"
#include "platform/content/AssetReader.h"
#include "platform/content/BundleLoader.h"
#include "platform/content/CatalogUpdater.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentMessages.h"
#include "platform/content/ContentTypeNames.h"
#include "platform/content/HandleTable.h"
#include "platform/content/RemoteDependencies.h"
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

// The location of an address, or else the first of a label.
std::optional<ResourceLocation> AssetLocationOf(const ContentCatalog& catalog, const std::string& key) {
    // Addresses are searched in full before labels, so an address wins over a label on an earlier
    // entry: if entry 0 has the label "hero" and entry 1 the address "hero", the key gives entry
    // 1.
    for (const ContentEntry& entry : catalog.Entries()) {
        if (entry.address == key) return ResourceLocation{entry.address, entry.type, entry.dataType, entry.bundle, entry.path};
    }
    std::vector<ResourceLocation> located = catalog.Locate(key);
    if (located.empty()) return std::nullopt;
    return located.front();
}

// Called before any read, so a scene asked for as an asset opens no bundle.
void RefuseScene(const ResourceLocation& location) {
    if (location.type == ContentType::Scene) {
        throw ContentError("The content " + Quoted(location.primaryKey) + " is a scene, which loads through LoadSceneAsync");
    }
}

ContentError WrongType(const ResourceLocation& location, const Asset& asset, const AssetType& type) {
    return ContentError("The asset " + Quoted(location.primaryKey) + " is a " + DemangleTypeName(typeid(asset).name()) + ", not a " +
                        type.name);
}

// Must come before type.matches is called, and it also spares a read whose result could not be
// checked.
void RefuseEmptyType(const AssetType& type) {
    if (!type.matches) throw ContentError("The asset type to load is empty");
}

// Looked up at each use and not stored, so the scene operations fail with a ContentError when no
// engine is running.
SceneManager& EngineScenes() {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) throw ContentError("No engine runs to load scenes");
    return engine->GetSceneManager();
}

// Captures the operation by value because the report is called after this function has returned.
template <class T>
ProgressReport ProgressOf(AsyncOperation<T> operation) {
    return [operation](float fraction) mutable { operation.SetProgress(fraction); };
}

}  // namespace

// The content system's parts, and the operations that use more than one of them.
struct ContentSystem::State : TaskOwner {
    explicit State(const ApplicationFolders& folders) : properties(folders), bundles(folders, properties) {}

    // The order of these members matters: they are built from top to bottom, and the parts below
    // keep references to those above. Replacing the catalog assigns to this same object, which
    // keeps those references valid.
    ContentCatalog catalog;
    RuntimeProperties properties;
    BundleLoader bundles;
    AssetLoader loader;
    AssetReader reader{catalog, bundles, loader};
    RemoteDependencies remote{catalog, bundles};
    CatalogUpdater updater{catalog, properties};
    HandleTable handles;
    AssetCache cache;

    template <class T>
    ContentHandle<T> Open() {
        return {{}, handles.Open()};
    }

    // Gives the handle back at once; its operation completes with the work's outcome (a failure is
    // logged under the context), and the handle is released then when asked.
    template <class T>
    ContentHandle<T> Start(ContentHandle<T> handle, Task<T> work, std::string context, bool autoRelease = false) {
        // The task that Drive returns is not needed, since the outcome reaches the caller through
        // the handle's operation.
        Drive(handle, std::move(work), std::move(context), autoRelease);
        return handle;
    }

    template <class T>
    Task<void> Drive(ContentHandle<T> handle, Task<T> work, std::string context, bool autoRelease) {
        try {
            T value = co_await work;
            handle.operation.Succeed(std::move(value));
        } catch (...) {
            LogContentError(context, DescribeError(std::current_exception()));
            handle.operation.Fail(std::current_exception());
        }
        // The caller may have released the handle during the work or in response to its
        // completion; without the IsLive test that would be logged as a second release.
        if (autoRelease && handles.IsLive(handle.id)) Release(handle.id);
    }

    // An id that was never given out and one that is closed already are told apart only for the
    // log; neither changes anything.
    void Release(uint64_t id) {
        if (!handles.WasGiven(id)) {
            EngineLog::Error("ContentSystem.Release: the handle is not one of this content system");
            return;
        }
        if (!handles.IsLive(id)) {
            EngineLog::Error("ContentSystem.Release: the handle is released already");
            return;
        }
        // Done for handles of every kind, including those that never held an asset, so Drop must
        // accept an id it does not know.
        cache.Drop(id);
        handles.Close(id);
    }

    // The cached asset of the location, held for the handle; a handle released already gets a read
    // of its own that is not cached.
    AssetCache::Loading Hold(uint64_t id, const ResourceLocation& location, ProgressReport progress) {
        // Refers to this call's arguments and moves progress away, so it may run once at most, and
        // only before Hold returns.
        const auto read = [&] { return reader.Read(location, std::move(progress)); };
        // A closed id is never released again, so an asset cached for it would have no Release to
        // drop it.
        if (!handles.IsLive(id)) return read();
        // A location handed in by the caller can name a bundle the current catalog lacks, in which
        // case KeyOf receives null.
        return cache.Hold(id, AssetCache::KeyOf(location, catalog.FindBundle(location.bundle)), read);
    }

    // With a key, the location is looked up after the wait, in the catalog current by then;
    // without one, the given location is used as it stands. The parameters are taken by value
    // because the coroutine outlives the call that started it.
    Task<std::shared_ptr<Asset>> LoadAsset(AssetHandle handle, std::optional<std::string> key, ResourceLocation location, AssetType type) {
        co_await NextTurn();
        RefuseEmptyType(type);
        if (key) {
            std::optional<ResourceLocation> found = AssetLocationOf(catalog, *key);
            if (!found) throw UnknownKeyError(*key);
            location = std::move(*found);
        }
        RefuseScene(location);
        const AssetCache::Loading loading = Hold(handle.id, location, ProgressOf(handle.operation));
        std::shared_ptr<const LoadedAsset> loaded;
        try {
            loaded = co_await loading;
        } catch (...) {
            // Undoes the hold so that the handle does not keep a failed load. The handle itself
            // stays open, and its later release calls Drop for the same id again.
            cache.Drop(handle.id);
            throw;
        }
        // The asset's actual type can be tested only once it is read, so a mismatch costs a full
        // load and must give up the hold as well.
        if (!type.matches(*loaded->asset)) {
            cache.Drop(handle.id);
            throw WrongType(location, *loaded->asset, type);
        }
        co_return loaded->asset;
    }

    // Faults are thrown straight to the caller and not logged here, and an asset that a handle
    // already holds is not looked up in the cache.
    std::shared_ptr<Asset> LoadNow(const std::string& key, const AssetType& type) {
        RefuseEmptyType(type);
        const std::optional<ResourceLocation> location = AssetLocationOf(catalog, key);
        if (!location) throw UnknownKeyError(key);
        RefuseScene(*location);
        std::shared_ptr<Asset> asset = reader.ReadNow(*location, key);
        if (!type.matches(*asset)) throw WrongType(*location, *asset, type);
        return asset;
    }

    // An unknown key gives an empty list and a successful operation, unlike LoadAsset, which
    // fails.
    Task<std::vector<ResourceLocation>> Locations(std::string key) {
        co_await NextTurn();
        co_return catalog.Locate(key);
    }

    Task<Ref<Scene>> LoadScene(SceneHandle handle, std::string address, LoadSceneMode mode) {
        co_await NextTurn();
        // Matches addresses only; a label does not load a scene.
        const auto entry = std::find_if(catalog.Entries().begin(), catalog.Entries().end(),
                                        [&](const ContentEntry& candidate) { return candidate.address == address; });
        if (entry == catalog.Entries().end()) throw UnknownKeyError(address);
        if (entry->type != ContentType::Scene) {
            throw ContentError("The content " + Quoted(address) + " is a " + std::string(ContentTypeName(entry->type)) + ", not a scene");
        }
        // Copied before the wait below, during which a catalog change could invalidate the entry
        // iterator.
        const std::string recipe = entry->path;
        // The scene's bundles must be open before the scene manager builds from the recipe.
        // Reported progress covers this step only.
        co_await reader.OpenBundles(entry->bundle, address, ProgressOf(handle.operation));
        SceneLoadParameters parameters;
        parameters.mode = mode;
        co_return co_await EngineScenes().LoadSceneAsync(recipe, std::move(parameters));
    }

    // The handle is the one the scene was loaded with. Faults are logged and give false, so the
    // unload's own operation does not fail because of them.
    Task<bool> UnloadScene(SceneHandle handle, bool autoRelease) {
        co_await NextTurn();
        bool unloaded = false;
        if (!handle.IsValid() || !handles.IsLive(handle.id)) {
            // The order of these tests matters: Result is read only from an operation that is done
            // and has no error.
            LogContentError("UnloadSceneAsync", "the scene handle is not valid or is released already");
        } else if (!handle.operation.IsDone() || handle.operation.Error() || !handle.operation.Result()) {
            LogContentError("UnloadSceneAsync", "the scene handle holds no loaded scene");
        } else {
            try {
                co_await EngineScenes().UnloadSceneAsync(*handle.operation.Result());
                unloaded = true;
            } catch (...) {
                LogContentError("UnloadSceneAsync", DescribeError(std::current_exception()));
            }
        }
        // Applies after a failed unload too. Liveness is tested again because the handle may have
        // been released during the wait.
        if (autoRelease && handles.IsLive(handle.id)) Release(handle.id);
        co_return unloaded;
    }
};

ContentSystem::ContentSystem(const ApplicationFolders& folders) : state_(std::make_unique<State>(folders)) {}

ContentSystem::~ContentSystem() = default;

void ContentSystem::LoadCatalog(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw ContentError("The content catalog " + Quoted(file.string()) + " cannot be read");
    try {
        // Parsing finishes before SetCatalog is called, so a bad file leaves the current catalog
        // in place. The error is rethrown to add the file's name.
        SetCatalog(ContentCatalog::Parse(*text));
    } catch (const ContentError& error) {
        throw ContentError(std::string(error.what()) + " (in " + Quoted(file.string()) + ")");
    }
}

// Handles already open and assets already cached are left as they are.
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
    const AssetHandle handle = state_->Open<std::shared_ptr<Asset>>();
    // The handle goes to both calls: LoadAsset needs its id for the cache and its operation for
    // progress, and Start settles that operation. The empty location is overwritten once the key
    // is found.
    return state_->Start(handle, state_->LoadAsset(handle, key, {}, type), "LoadAssetAsync(" + Quoted(key) + ")");
}

AssetHandle ContentSystem::LoadAssetAsync(const ResourceLocation& location, const AssetType& type) {
    const AssetHandle handle = state_->Open<std::shared_ptr<Asset>>();
    // Without a key the catalog's entries are not searched, so the location may also come from an
    // earlier lookup.
    return state_->Start(handle, state_->LoadAsset(handle, std::nullopt, location, type),
                         "LoadAssetAsync(" + Quoted(location.primaryKey) + ")");
}

std::shared_ptr<Asset> ContentSystem::LoadAssetNow(const std::string& key, const AssetType& type) { return state_->LoadNow(key, type); }

LocationsHandle ContentSystem::LoadResourceLocationsAsync(const std::string& key) {
    return state_->Start(state_->Open<std::vector<ResourceLocation>>(), state_->Locations(key),
                         "LoadResourceLocationsAsync(" + Quoted(key) + ")");
}

SceneHandle ContentSystem::LoadSceneAsync(const std::string& address, LoadSceneMode mode, bool /*activateOnLoad*/, int /*priority*/) {
    const SceneHandle handle = state_->Open<Ref<Scene>>();
    return state_->Start(handle, state_->LoadScene(handle, address, mode), "LoadSceneAsync(" + Quoted(address) + ")");
}

// The flag is about the scene's handle, which UnloadScene releases itself, so Start is not asked
// to release anything.
AsyncOperation<bool> ContentSystem::UnloadSceneAsync(const SceneHandle& handle, bool autoReleaseHandle) {
    // An unload has no handle of its own to release.
    return state_->Start(ContentHandle<bool>{}, state_->UnloadScene(handle, autoReleaseHandle), "UnloadSceneAsync").operation;
}

ContentHandle<bool> ContentSystem::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    const ContentHandle<bool> handle = state_->Open<bool>();
    // With the flag set, Drive closes the id when the work ends, whether it succeeded or failed;
    // the returned handle's operation still carries the outcome.
    return state_->Start(handle, state_->remote.Download(key, ProgressOf(handle.operation)),
                         "DownloadDependenciesAsync(" + Quoted(key) + ")", autoReleaseHandle);
}

ContentHandle<bool> ContentSystem::ClearDependencyCacheAsync(const std::string& key, bool autoReleaseHandle) {
    return state_->Start(state_->Open<bool>(), state_->remote.Clear(key), "ClearDependencyCacheAsync(" + Quoted(key) + ")",
                         autoReleaseHandle);
}

ContentHandle<int64_t> ContentSystem::GetDownloadSizeAsync(const std::string& key) {
    return state_->Start(state_->Open<int64_t>(), state_->remote.DownloadSize(key), "GetDownloadSizeAsync(" + Quoted(key) + ")");
}

ContentHandle<bool> ContentSystem::UpdateCatalogs(std::vector<std::string> catalogIds, bool autoReleaseHandle) {
    // Update logs the faults it expects and gives false, so a refused catalog shows as a
    // successful operation with the result false, not as a failed one.
    return state_->Start(state_->Open<bool>(), state_->updater.Update(std::move(catalogIds)), "UpdateCatalogs", autoReleaseHandle);
}

void ContentSystem::ReleaseHandle(uint64_t id) { state_->Release(id); }

}  // namespace platform
