#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ResourceLocation.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tasks/AsyncOperation.h"
#include "platform/util/Json.h"

namespace platform {

class ApplicationFolders;

// One operation of the content system: awaitable (progress, completion callbacks, result, error) and
// released through the content system once its user is done with it.
template <class T>
struct ContentHandle {
    AsyncOperation<T> operation;
    uint64_t id = 0;  // 0: no handle

    bool IsValid() const { return id != 0; }
};

using AssetHandle = ContentHandle<std::shared_ptr<Asset>>;
using LocationsHandle = ContentHandle<std::vector<ResourceLocation>>;
using SceneHandle = ContentHandle<Ref<Scene>>;

// Reads a data asset's JSON into the game's record type; files of the same bundle (pictures the
// record refers to) can be read through the callback.
using DataAssetReader =
    std::function<std::shared_ptr<Asset>(const Json& json, const std::function<std::string(const std::string&)>& bundleFile)>;

// The engine's catalogued content: assets and scenes addressed by key (an address or a label) or by
// resource location, in bundles that are embedded (streaming assets) or remote (downloaded into a
// cache under persistent data, size and CRC-32 checked before use). Every operation completes on the
// main loop; loaded assets are shared by handles and freed when the last handle is released.
class ContentSystem {
public:
    explicit ContentSystem(const ApplicationFolders& folders);
    ~ContentSystem();

    // The catalog "AddressablesMainContentCatalog" of the embedded content; a missing or malformed
    // file throws ContentError and keeps the current catalog.
    void LoadCatalog(const std::filesystem::path& file);
    void SetCatalog(ContentCatalog catalog);
    const ContentCatalog& Catalog() const;

    // Placeholders "{Name}" in load paths read run-time properties; evaluated values are cached until cleared.
    void SetRuntimeProperty(std::string name, std::function<std::string()> value);
    void ClearRuntimePropertyCache();

    void RegisterDataType(std::string dataType, DataAssetReader reader);

    // Loads of one asset: by key (an address), or from a location; a result that is not of `type` fails.
    AssetHandle LoadAssetAsync(const std::string& key, const AssetType& type);
    AssetHandle LoadAssetAsync(const ResourceLocation& location, const AssetType& type);
    // The asset of an address (or the first of a label) loaded within the call, when its bundles are
    // embedded or already in the remote cache, through the same size and CRC-32 checks and the same
    // reading as the loads above. The caller holds the asset; there is no handle. Throws ContentError
    // for an unknown key, a scene, a remote bundle not in the cache, a bundle or file that fails its
    // check or read, or an asset that is not of `type`.
    std::shared_ptr<Asset> LoadAssetNow(const std::string& key, const AssetType& type);
    // The locations carrying the key, in catalog entry order (no type filter).
    LocationsHandle LoadResourceLocationsAsync(const std::string& key);
    // The scene of an address; activateOnLoad and priority are accepted as the callers give them.
    SceneHandle LoadSceneAsync(const std::string& address, LoadSceneMode mode, bool activateOnLoad = true, int priority = 100);
    AsyncOperation<bool> UnloadSceneAsync(const SceneHandle& handle, bool autoReleaseHandle = true);

    // Fetches the remote bundles a key needs that are not cached yet; progress as a fraction.
    ContentHandle<bool> DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle = true);
    ContentHandle<bool> ClearDependencyCacheAsync(const std::string& key, bool autoReleaseHandle = false);
    // Bytes still to download for a key.
    ContentHandle<int64_t> GetDownloadSizeAsync(const std::string& key);
    // Fetches the remote copy of each catalog and swaps it in only when it parsed and passed its checks.
    ContentHandle<bool> UpdateCatalogs(std::vector<std::string> catalogIds, bool autoReleaseHandle = true);

    // Gives back what a handle holds; a second release of the same handle is refused with a log line.
    template <class T>
    void Release(const ContentHandle<T>& handle) {
        ReleaseHandle(handle.id);
    }

private:
    void ReleaseHandle(uint64_t id);
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
