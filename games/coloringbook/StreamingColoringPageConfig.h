#pragma once

#include <memory>
#include <string>

#include "games/coloringbook/canvas/AdvancedPageConfig.h"

namespace games::coloringbook {

// A page whose outline and region are PNG files in the streaming-assets folder, at paths relative to
// it; a path that leaves the folder is refused.
class StreamingColoringPageConfig : public AdvancedPageConfig {
public:
    std::string OutlinePngPath;
    std::string RegionPngPath;

    platform::Task<std::shared_ptr<platform::Texture2D>> GetOutlineTexture() override;
    platform::Task<std::shared_ptr<platform::Texture2D>> GetRegionTexture() override;
    const std::shared_ptr<platform::Texture2D>& OutlineTexture() const override { return outlineTexture_; }
    void SetOutlineTexture(std::shared_ptr<platform::Texture2D> texture) override { outlineTexture_ = std::move(texture); }
    const std::shared_ptr<platform::Texture2D>& RegionTexture() const override { return regionTexture_; }
    void SetRegionTexture(std::shared_ptr<platform::Texture2D> texture) override { regionTexture_ = std::move(texture); }

    // The outline's size; it is loaded before the page is handed over.
    glm::vec2 GetSize(const logger::TbLogger& logger) const override;

private:
    // The file decoded; null, with a log line, when it is outside the folder, missing or not a picture.
    static std::shared_ptr<platform::Texture2D> ReadPicture(const std::string& relativePath);

    std::shared_ptr<platform::Texture2D> outlineTexture_;
    std::shared_ptr<platform::Texture2D> regionTexture_;
};

}  // namespace games::coloringbook
