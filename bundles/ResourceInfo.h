#pragma once

#include <string>
#include <utility>

namespace bundles {

// Names one asset of one labelled content bundle, as game data records carry it.
class ResourceInfo {
public:
    // The editor's identifier of the asset; nothing reads it at run time.
    const std::string& AssetGuid() const { return _assetGuid; }
    void SetAssetGuid(std::string value) { _assetGuid = std::move(value); }
    // The content label of the bundle config that holds the asset.
    const std::string& AssetBundleName() const { return _assetBundleName; }
    void SetAssetBundleName(std::string value) { _assetBundleName = std::move(value); }
    // The name under which the bundle layer stores the loaded asset.
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string value) { _assetName = std::move(value); }
    // The key by which the content system loads the asset.
    const std::string& AssetPath() const { return _assetPath; }
    void SetAssetPath(std::string value) { _assetPath = std::move(value); }

    std::string _assetGuid;
    std::string _assetBundleName;
    std::string _assetName;
    std::string _assetPath;
};

}  // namespace bundles
