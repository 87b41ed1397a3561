#pragma once

#include <map>
#include <string>

#include "platform/assetbundles/AssetBundleTable.h"
#include "platform/content/ResourceLocation.h"

namespace platform {

// Builds the file of a plain asset bundle, as a build tool (or a test) makes one. Every Add refuses,
// with an error in the engine log and false, an empty or repeated name (or the table's own name).
class AssetBundleWriter {
public:
    // An asset read with the content type's loader; `bytes` is its file. A data asset names the data
    // type whose reader makes it, and may read the files of other assets of the bundle.
    bool AddAsset(std::string name, ContentType type, std::string bytes, std::string dataType = {});
    // A prefab template built by the registered prefab recipe.
    bool AddPrefab(std::string name, std::string recipe);
    // A scene, by its recipe name.
    bool AddScene(std::string recipe);

    // The bundle file's bytes. Throws ContentError for a name that is not valid UTF-8.
    std::string Bytes() const;
    // Writes the bytes through a temporary file; false, with an error in the engine log, on failure.
    bool WriteFile(const std::string& path) const;

private:
    bool Refuse(const std::string& name, const std::string& why) const;
    bool IsTaken(const std::string& name) const;

    AssetBundleTable table_;
    std::map<std::string, std::string> files_;
};

}  // namespace platform
