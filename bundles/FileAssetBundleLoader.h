#pragma once

#include <string>

#include "bundles/AssetBundleLoader.h"

namespace bundles {

// Loads the bundle file folder + name at once into the cache; a missing file is no error, it just
// yields no bundle. Starts from the bundle already cached under the name, if any.
class FileAssetBundleLoader : public AssetBundleLoader {
public:
    FileAssetBundleLoader(std::string assetBundleName, const std::string& folder);

    // Loads the file when no bundle is held yet and it exists.
    void Start() override;
    bool IsDone() override { return _isDone; }
    float GetProgress() override { return _isDone ? 1.0f : 0.0f; }
    std::string GetError() override { return {}; }
    std::shared_ptr<platform::AssetBundle> GetAssetBundle() override { return _assetBundle; }
    void Cleanup() override {}

private:
    const std::string _filePath;
    bool _isDone = false;
};

}  // namespace bundles
