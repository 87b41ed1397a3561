#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assetbundles/AssetBundleTable.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Ref.h"
#include "platform/tasks/AsyncOperation.h"

namespace platform {

class GameObject;
class Scene;

// The engine's plain asset bundle: one file, a content bundle archive whose table of contents lists
// each asset's name and content type (pictures, texts, audio, data assets, prefab templates) and the
// scenes (recipe names) it carries. Assets are read with the content system's typed loaders; each
// loads once and is shared by later loads. A prefab loads as a template: its recipe's object tree,
// built but never woken, owned by the bundle. Main thread only.
class AssetBundle : public Object, public std::enable_shared_from_this<AssetBundle> {
public:
    // The bundle of a file, named after the file; null, with an error in the engine log, for a file
    // that cannot be read or is not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // The same load, completed at the next update step (a null result for a failed load).
    static AsyncOperation<std::shared_ptr<AssetBundle>> LoadFromFileAsync(std::string path);
    // The bundle of bytes in memory; null, with an error in the engine log, for bytes that are not one.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name);

    // The reader of a data type, for the data assets of every bundle (a type registered again gets
    // the new reader).
    static void RegisterDataType(std::string dataType, DataAssetReader reader);

    // Holds scenes and no asset.
    bool IsStreamedSceneAssetBundle() const;
    // The assets' names in lower case, in table order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<std::string>& GetAllScenePaths() const { return table_.scenes; }
    // Whether an asset answers to the name: its full name, file name or file name without extension,
    // in any case. False once unloaded.
    bool Contains(std::string_view name) const;

    // The asset of that name when it is of `type`; null (with an error in the engine log when it
    // cannot be read, or the bundle is unloaded) otherwise. Prefabs are not assets: see LoadPrefab.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const AssetType& type);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, AssetType::Of<T>()));
    }
    // The same load, completed at the next update step; at once when the asset was loaded before.
    AsyncOperation<std::shared_ptr<Asset>> LoadAssetAsync(std::string name, AssetType type);

    // The template of a prefab entry; null (with an error in the engine log for a recipe that is not
    // registered or fails) otherwise. The template stays until the bundle unloads with its objects.
    GameObject* LoadPrefab(std::string_view name);
    // The same load, completed at the next update step; at once when the template was built before.
    AsyncOperation<Ref<GameObject>> LoadPrefabAsync(std::string name);

    // Ends the bundle. With unloadAllLoadedObjects, every asset and template loaded from it is
    // destroyed too; otherwise loaded assets stay with their holders.
    void Unload(bool unloadAllLoadedObjects);

    // Use the Load functions; public for std::make_shared.
    AssetBundle(std::string name, std::shared_ptr<const BundleArchive> archive, AssetBundleTable table);
    ~AssetBundle() override;

protected:
    void DestroyNow() override { Unload(true); }

private:
    const AssetBundleEntry* Find(std::string_view name) const;
    std::shared_ptr<Asset> Read(const AssetBundleEntry& entry);
    GameObject* Build(const AssetBundleEntry& entry);

    std::shared_ptr<const BundleArchive> archive_;
    AssetBundleTable table_;
    std::map<std::string, std::shared_ptr<Asset>> assets_;  // by entry name
    std::map<std::string, Ref<GameObject>> prefabs_;        // by entry name
    std::unique_ptr<Scene> templates_;                      // owns the templates; never a loaded scene
};

}  // namespace platform
