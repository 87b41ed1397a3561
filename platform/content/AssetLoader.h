#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/ContentSystem.h"
#include "platform/content/ResourceLocation.h"

namespace platform {

// Makes the asset of a location from its bundle, by content type: a texture, a text, an audio clip,
// or a data asset read by the reader registered for its data type.
class AssetLoader {
public:
    // A data type registered again gets the new reader.
    void RegisterDataType(std::string dataType, DataAssetReader reader);

    // Throws ContentError for a missing file, bytes that do not decode, a data type without a
    // reader, a reader that fails, or a scene (which is not an asset; callers refuse it first).
    std::shared_ptr<Asset> Load(const ResourceLocation& location, const std::shared_ptr<const BundleArchive>& bundle) const;

private:
    std::shared_ptr<Asset> LoadData(const ResourceLocation& location, std::string_view bytes,
                                    const std::shared_ptr<const BundleArchive>& bundle) const;

    std::map<std::string, DataAssetReader, std::less<>> readers_;
};

}  // namespace platform
