#pragma once

#include <functional>
#include <string>

#include "bundles/AssetBundleManagerHelper.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bundles {

// The legacy loader's scene component: owns the two bundle folders and the flags that choose between
// them, and loads bundle files into the AssetBundleCache. Destroying it unloads nothing.
class AssetBundleManager : public platform::Component {
public:
    // Serialized: every bundle counts as available and no bundle file is read.
    bool _isDisabledBundles = false;
    // Serialized: the local folder is the embedded one and no downloaded files are scanned.
    bool _isEmbeddedBundles = false;

    void Construct(logger::TbLogger& logger);

    // Creates the local folder (unless embedded) and takes the version and the asset server from the
    // setup resolver.
    void Awake() override;
    void OnDestroy() override;

    bool IsDisabledBundles() const { return _isDisabledBundles; }
    bool IsEmbeddedBundles() const { return _isEmbeddedBundles; }
    // Empty until the component wakes.
    const std::string& AssetBundleVersion() const { return assetBundleVersion_; }
    void SetAssetBundleVersion(std::string version) { assetBundleVersion_ = std::move(version); }
    // Empty until the component wakes.
    const std::string& BaseAssetBundleUrl() const { return _baseAssetBundleUrl; }
    // Streaming assets + "/EmbeddedAssetBundles/" + version + "/".
    std::string EmbeddedAssetBundleBasePath() const;
    // The embedded folder when embedded, otherwise persistent data + "/AssetBundles/".
    std::string LocalAssetBundleBasePath() const;

    // Loads the bundle file of the embedded folder into the cache at once; a missing file is skipped.
    void LoadEmbeddedAssetBundle(const std::string& assetBundleName);
    // Loads the bundle file of the embedded (embedded true) or local folder into the cache, then calls
    // onFinished. A file that does not load ends the routine with AssetBundleNetworkException, and
    // onFinished is not called.
    platform::Routine LoadLocalAssetBundle(std::string assetBundleName, bool embedded, std::function<void(float)> progressCallback,
                                           std::function<void()> onFinished);
    void UnloadBundle(const std::string& assetBundleName);
    void UnloadAllAssetBundles();

private:
    // Folders inside the application package, where file tests do not work.
    static bool IsPackageFolder(const std::string& folder);
    void LogInfo(const std::string& message) const;

    logger::TbLogger* logger = nullptr;
    AssetBundleManagerHelper _helper;
    std::string _baseAssetBundleUrl;
    std::string assetBundleVersion_;
};

}  // namespace bundles
