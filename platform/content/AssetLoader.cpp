/*
 * Turns the bytes of one file in an open bundle into an asset, choosing the decoder by content
 * type. Data assets go through a reader looked up by data type, so that reader has to be
 * registered before the load. Failures to decode are rethrown as ContentError with the asset's
 * name in the message, since the decoders and parsers do not know which asset they work on.
 */
#include "platform/content/AssetLoader.h"

#include "platform/assets/AudioClip.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/audio/WavDecoder.h"
#include "platform/content/ContentError.h"
#include "platform/text/Font.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

void AssetLoader::RegisterDataType(std::string dataType, DataAssetReader reader) {
    // A refused registration changes nothing: a reader registered earlier under the same name
    // stays in use.
    if (dataType.empty() || !reader) {
        EngineLog::Error("ContentSystem.RegisterDataType: the data type '" + dataType + "' needs a name and a reader; ignored");
        return;
    }
    readers_.insert_or_assign(std::move(dataType), std::move(reader));
}

std::shared_ptr<Asset> AssetLoader::Load(const ResourceLocation& location, const std::shared_ptr<const BundleArchive>& bundle) const {
    const std::string asset = "the asset '" + location.primaryKey + "'";
    // The bundle pointer must not be null. File would throw for a missing path too, but its
    // message could not name the asset or the bundle.
    if (!bundle->Contains(location.path)) {
        throw ContentError("The bundle '" + location.bundle + "' holds no file '" + location.path + "' for " + asset);
    }
    const std::string_view bytes = bundle->File(location.path);
    switch (location.type) {
        case ContentType::Texture:
            // Decode reports a failure by returning null, unlike the WAV decoder below, which
            // throws.
            if (auto texture = Texture2D::Decode(bytes, location.primaryKey)) return texture;
            throw ContentError("The file '" + location.path + "' of " + asset + " is not a PNG or JPEG picture that can be decoded");
        case ContentType::Text:
            // The bytes are a view into the archive, so the text gets its own copy and can outlive
            // the bundle.
            return std::make_shared<TextAsset>(location.primaryKey, std::string(bytes));
        case ContentType::Audio:
            try {
                return WavDecoder::Decode(bytes, location.primaryKey);
            } catch (const WavFormatError& error) {
                throw ContentError("The file '" + location.path + "' of " + asset +
                                   " is not a WAV sound that can be decoded: " + error.what());
            }
        case ContentType::Data:
            return LoadData(location, bytes, bundle);
        case ContentType::Font:
            return LoadFont(location, bytes, *bundle);
        case ContentType::Scene:
            // A scene leaves the switch for the final throw, and so would a type value that has no
            // case.
            break;
    }
    throw ContentError("The content '" + location.primaryKey + "' is not an asset");
}

std::shared_ptr<Asset> AssetLoader::LoadData(const ResourceLocation& location, std::string_view bytes,
                                             const std::shared_ptr<const BundleArchive>& bundle) const {
    const auto reader = readers_.find(location.dataType);
    if (reader == readers_.end()) {
        throw ContentError("No reader is registered for the data type '" + location.dataType + "' of the asset '" + location.primaryKey +
                           "'");
    }
    std::shared_ptr<Asset> asset;
    try {
        const Json json = ParseJson(bytes);
        // The reader may keep the callback, so it holds the bundle.
        asset = reader->second(json, [bundle](const std::string& path) { return std::string(bundle->File(path)); });
    } catch (...) {
        throw ContentError("The data asset '" + location.primaryKey + "' (" + location.dataType +
                           ") cannot be read: " + DescribeError(std::current_exception()));
    }
    // This stands after the try block, so its message is not wrapped a second time as a read
    // error.
    if (!asset) throw ContentError("The reader of '" + location.dataType + "' gave no asset for '" + location.primaryKey + "'");
    // A name that the reader has set is kept; the primary key only fills an empty one.
    if (asset->Name().empty()) asset->SetName(location.primaryKey);
    return asset;
}

// Faces that FreeType cannot read are the font's to leave out (with a log line); a description that
// does not read, or names a file the bundle lacks, is a broken bundle.
std::shared_ptr<Asset> AssetLoader::LoadFont(const ResourceLocation& location, std::string_view description, const BundleArchive& bundle) {
    // Font::FromFaces gets the faces in the order of the description. An empty array passes the
    // checks below and gives it an empty list.
    std::vector<Font::FaceFile> faces;
    try {
        const Json paths = Require<Json>(ParseJson(description), kFontFacesKey);
        if (!paths.is_array()) throw JsonError(std::string("key '") + kFontFacesKey + "' is not an array");
        for (const Json& path : paths) {
            if (!path.is_string()) throw JsonError(std::string("key '") + kFontFacesKey + "' holds a value that is not a path");
            const std::string file = path.get<std::string>();
            if (!bundle.Contains(file)) throw ContentError("the bundle '" + location.bundle + "' holds no face file '" + file + "'");
            // The face bytes are copied because the bundle is only borrowed for this call, while
            // the list is moved on to the font.
            faces.push_back({file, std::string(bundle.File(file))});
        }
    } catch (const std::exception& error) {
        throw ContentError("The font '" + location.primaryKey + "' cannot be read from '" + location.path + "': " + error.what());
    }
    return Font::FromFaces(location.primaryKey, std::move(faces));
}

}  // namespace platform
