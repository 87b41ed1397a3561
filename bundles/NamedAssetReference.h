#pragma once

#include <string>

#include "platform/content/ContentSystem.h"

namespace bundles {

// One catalogued asset of a bundle config: its catalog address, an optional sub-object inside it,
// and the name under which the bundle layer knows it.
struct NamedAssetReference {
    std::string assetAddress;
    std::string subObjectName;  // empty: none
    std::string m_AssetName;
    bool isSceneAsset = false;

    // The sub-object name when there is one, else m_AssetName.
    const std::string& AssetName() const { return subObjectName.empty() ? m_AssetName : subObjectName; }
    // m_AssetName, followed by "[sub-object]" when there is one.
    std::string AddressableAssetName() const { return subObjectName.empty() ? m_AssetName : m_AssetName + "[" + subObjectName + "]"; }
    bool IsSceneAsset() const { return isSceneAsset; }

    // Starts the content system's load of the scene at assetAddress.
    platform::SceneHandle LoadSceneAsync(platform::ContentSystem& content, platform::LoadSceneMode mode, bool activateOnLoad,
                                         int priority) const {
        return content.LoadSceneAsync(assetAddress, mode, activateOnLoad, priority);
    }
};

}  // namespace bundles
