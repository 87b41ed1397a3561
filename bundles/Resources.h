#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "bundles/AssetBundleCache.h"
#include "bundles/AssetNotFoundException.h"
#include "logger/TbLogger.h"
#include "platform/assetbundles/AssetBundle.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/util/ActionExtensions.h"

namespace bundles {

class AssetBundleManager;

// What Resources yields for T: a handle to the component of a bundle's prefab template for a
// component type, otherwise the asset.
template <class T>
using ResourceOf = std::conditional_t<std::is_base_of_v<platform::Component, T>, platform::Ref<T>, std::shared_ptr<T>>;

// Reads one asset by its bare name (the look-up adds ".asset") out of the bundles of the
// AssetBundleCache; it never loads a bundle. A component type is read as the component of a prefab
// template of the bundle. The manager is the legacy loader the caller reads through; the cache
// itself is process-wide. Main thread only.
class Resources {
public:
    Resources() = delete;

    // Throws AssetNotFoundException when no cached bundle lists the asset.
    template <class T>
    static ResourceOf<T> Load(const std::string& assetName, const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger) {
        return LoadFromAssetBundle<T>(assetName, AssetBundleCache::GetAssetBundleNameByAssetName(assetName), assetBundleManager, logger);
    }

    // From the named bundle when its list holds the asset, otherwise as Load by name alone.
    template <class T>
    static ResourceOf<T> Load(const std::string& assetName, const std::string& assetBundleName,
                              const AssetBundleManager& assetBundleManager, const logger::TbLogger& logger) {
        if (AssetBundleCache::AssetBundleHasAsset(assetBundleName, assetName)) {
            return LoadFromAssetBundle<T>(assetName, assetBundleName, assetBundleManager, logger);
        }
        return Load<T>(assetName, assetBundleManager, logger);
    }

    // Null for an empty bundle name; null with an error line for a bundle that is not cached or does
    // not contain the asset; null for an asset that is not a T (or a template without a T).
    template <class T>
    static ResourceOf<T> LoadFromAssetBundle(const std::string& assetName, const std::string& assetBundleName,
                                             const AssetBundleManager& /*assetBundleManager*/, const logger::TbLogger& logger) {
        if (assetBundleName.empty()) return nullptr;
        const std::shared_ptr<platform::AssetBundle> bundle = CachedBundleHolding(assetName, assetBundleName, logger);
        if (!bundle) return nullptr;
        if constexpr (std::is_base_of_v<platform::Component, T>) {
            return ComponentOf<T>(bundle->LoadPrefab(assetName));
        } else {
            return bundle->LoadAsset<T>(assetName);
        }
    }

    // A routine that finds and loads the asset step by step: onProgress gets the load's progress each
    // frame until it is done, then onComplete gets the result (null, with an error line, when no
    // cached bundle holds the asset). The manager and the logger are used in the first step only.
    template <class T>
    static platform::Routine LoadAsync(std::string assetName, std::function<void(ResourceOf<T>)> onComplete,
                                       std::function<void(float)> onProgress, const AssetBundleManager& /*assetBundleManager*/,
                                       const logger::TbLogger& logger) {
        std::shared_ptr<platform::AssetBundle> bundle;
        try {
            bundle = CachedBundleHolding(assetName, AssetBundleCache::GetAssetBundleNameByAssetName(assetName), logger);
        } catch (const AssetNotFoundException&) {
            logger.LogError("[Resources] No Asset Bundle found for \"" + assetName + "\".");
        }
        if (!bundle) {
            platform::ActionExtensions::Fire(onComplete, nullptr);
            co_return;
        }
        if constexpr (std::is_base_of_v<platform::Component, T>) {
            const auto load = bundle->LoadPrefabAsync(assetName);
            while (!load.IsDone()) {
                platform::ActionExtensions::Fire(onProgress, load.Progress());
                co_await platform::NextFrame();
            }
            platform::ActionExtensions::Fire(onComplete, ComponentOf<T>(load.Result().Get()));
        } else {
            const auto load = bundle->LoadAssetAsync(assetName, platform::AssetType::Of<T>());
            while (!load.IsDone()) {
                platform::ActionExtensions::Fire(onProgress, load.Progress());
                co_await platform::NextFrame();
            }
            platform::ActionExtensions::Fire(onComplete, std::dynamic_pointer_cast<T>(load.Result()));
        }
    }

private:
    // The cached bundle of that name when it contains the asset; otherwise null, with an error line.
    static std::shared_ptr<platform::AssetBundle> CachedBundleHolding(const std::string& assetName, const std::string& assetBundleName,
                                                                      const logger::TbLogger& logger);

    template <class T>
    static platform::Ref<T> ComponentOf(platform::GameObject* object) {
        return platform::Ref<T>(object ? object->GetComponent<T>() : nullptr);
    }
};

}  // namespace bundles
