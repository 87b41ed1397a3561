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
// a font, or a data asset read by the reader registered for its data type. A font's file describes it:
// {"faces": [the bundle paths of its face files, in the order characters try them]}.
class AssetLoader {
public:
    static constexpr const char* kFontFacesKey = "faces";

    // A data type registered again gets the new reader.
    void RegisterDataType(std::string dataType, DataAssetReader reader);

    // Throws ContentError for a missing file, bytes that do not decode, a data type without a
    // reader, a reader that fails, or a scene (which is not an asset; callers refuse it first).
    std::shared_ptr<Asset> Load(const ResourceLocation& location, const std::shared_ptr<const BundleArchive>& bundle) const;

private:
    std::shared_ptr<Asset> LoadData(const ResourceLocation& location, std::string_view bytes,
                                    const std::shared_ptr<const BundleArchive>& bundle) const;
    static std::shared_ptr<Asset> LoadFont(const ResourceLocation& location, std::string_view description, const BundleArchive& bundle);

    std::map<std::string, DataAssetReader, std::less<>> readers_;
};

}  // namespace platform
