/*
 * Loads a page's two pictures from disk on first request and keeps them in the cached slots behind
 * OutlineTexture() and RegionTexture(). Each getter fills its slot through ReadPicture, which
 * checks the relative path, joins it to the streaming-assets folder, reads the bytes and decodes
 * them. GetSize looks only at the cached outline, so GetOutlineTexture has to finish first for a
 * real size.
 */
#include "games/coloringbook/StreamingColoringPageConfig.h"

#include <filesystem>

#include "logger/TbLogger.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/EngineServices.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {
namespace {

// Relative, and never climbing above the folder it is relative to.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // Normalising first folds inner steps: "a/../b.png" becomes "b.png" and passes, while
    // "a/../../b.png" becomes "../b.png" and is refused.
    for (const std::filesystem::path& part : relative.lexically_normal()) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

platform::Task<std::shared_ptr<platform::Texture2D>> StreamingColoringPageConfig::GetOutlineTexture() {
    // Nothing is awaited here, so the read and decode run in one go. A failed read leaves the slot
    // null, and the next call tries again.
    if (!OutlineTexture()) SetOutlineTexture(ReadPicture(OutlinePngPath));
    co_return OutlineTexture();
}

platform::Task<std::shared_ptr<platform::Texture2D>> StreamingColoringPageConfig::GetRegionTexture() {
    if (!RegionTexture()) SetRegionTexture(ReadPicture(RegionPngPath));
    co_return RegionTexture();
}

glm::vec2 StreamingColoringPageConfig::GetSize(const logger::TbLogger&) const {
    // Without an outline the page counts as 1 by 1, which keeps both sides above zero.
    if (!OutlineTexture()) return {1.0f, 1.0f};
    return {static_cast<float>(OutlineTexture()->Width()), static_cast<float>(OutlineTexture()->Height())};
}

std::shared_ptr<platform::Texture2D> StreamingColoringPageConfig::ReadPicture(const std::string& relativePath) {
    const std::filesystem::path relative(relativePath);
    if (!StaysInside(relative)) {
        platform::EngineLog::Error("StreamingColoringPageConfig: '" + relativePath + "' is not a path inside the streaming assets");
        return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::path(platform::EngineServices::Current().Folders().StreamingAssetsPath()) / relative;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        platform::EngineLog::Error("StreamingColoringPageConfig: cannot read '" + path.string() + "'");
        return nullptr;
    }
    std::shared_ptr<platform::Texture2D> texture = platform::Texture2D::Decode(*bytes, relative.filename().string());
    if (!texture) platform::EngineLog::Error("StreamingColoringPageConfig: '" + path.string() + "' is not a picture");
    return texture;
}

}  // namespace games::coloringbook
