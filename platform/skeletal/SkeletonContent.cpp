/*
 * Loads a skeleton's text entry, parses it and fetches the pictures it names, all through the
 * content system. Load turns format and content errors into one log line and a null result; other
 * exceptions pass through to the caller.
 */
#include "platform/skeletal/SkeletonContent.h"

#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentSystem.h"
#include "platform/skeletal/SkeletonFormatError.h"
#include "platform/skeletal/SkeletonReader.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

std::string FileOf(const ContentSystem& content, const std::string& address) {
    const std::vector<ResourceLocation> locations = content.Catalog().Locate(address);
    return locations.empty() ? "no file" : "file '" + locations.front().path + "'";
}

}  // namespace

std::shared_ptr<Skeleton2D> SkeletonContent::Load(ContentSystem& content, const std::string& address) {
    try {
        const auto text = std::static_pointer_cast<TextAsset>(content.LoadAssetNow(address, AssetType::Of<TextAsset>()));
        // The callback loads a picture when the reader asks for it, so a ContentError thrown for a
        // picture leaves through Read and ends in the second handler below, whose line names the
        // skeleton's file.
        return SkeletonReader::Read(text->Text(), address, [&content](const std::string& picture) {
            return std::static_pointer_cast<Texture2D>(content.LoadAssetNow(picture, AssetType::Of<Texture2D>()));
        });
    } catch (const SkeletonFormatError& error) {
        EngineLog::Error("SkeletonContent: the skeleton '" + address + "' (" + FileOf(content, address) +
                         ") cannot be read: " + error.what() + "; nothing is shown");
    } catch (const ContentError& error) {
        EngineLog::Error("SkeletonContent: the skeleton '" + address + "' (" + FileOf(content, address) +
                         ") cannot be loaded: " + error.what() + "; nothing is shown");
    }
    return nullptr;
}

}  // namespace platform
