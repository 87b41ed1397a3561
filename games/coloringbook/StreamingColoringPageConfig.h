#pragma once

#include <memory>
#include <string>

#include "games/coloringbook/CachedPicturesPageConfig.h"

namespace games::coloringbook {

// A page whose outline and region are PNG files in the streaming-assets folder, at paths relative to
// it; a path that leaves the folder is refused.
class StreamingColoringPageConfig : public CachedPicturesPageConfig {
public:
    std::string OutlinePngPath;
    std::string RegionPngPath;

    platform::Task<std::shared_ptr<platform::Texture2D>> GetOutlineTexture() override;
    platform::Task<std::shared_ptr<platform::Texture2D>> GetRegionTexture() override;

    // The outline's size; it is loaded before the page is handed over.
    glm::vec2 GetSize(const logger::TbLogger& logger) const override;

private:
    // The file decoded; null, with a log line, when it is outside the folder, missing or not a picture.
    static std::shared_ptr<platform::Texture2D> ReadPicture(const std::string& relativePath);
};

}  // namespace games::coloringbook
