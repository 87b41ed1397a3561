#pragma once

#include <memory>
#include <string>

#include "games/coloringbook/CachedPicturesPageConfig.h"

namespace platform {
class Sprite;
}

namespace games::coloringbook {

// A page whose outline, region and icon pictures are built-in content, by address.
class ColoringPageConfig : public CachedPicturesPageConfig {
public:
    std::string outlinePath;
    std::string RegionPath;
    std::string IconPath;

    const std::string& OutlinePath() const { return outlinePath; }
    void SetOutlinePath(std::string path) { outlinePath = std::move(path); }
    // Loaded at every read.
    std::shared_ptr<platform::Sprite> Icon() const;

    platform::Task<std::shared_ptr<platform::Texture2D>> GetOutlineTexture() override;
    platform::Task<std::shared_ptr<platform::Texture2D>> GetRegionTexture() override;

    // The outline's size, else the start picture's, else the region picture's, else (1, 1).
    glm::vec2 GetSize(const logger::TbLogger& logger) const override;
};

}  // namespace games::coloringbook
