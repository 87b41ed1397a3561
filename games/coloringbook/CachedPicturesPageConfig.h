#pragma once

#include <memory>

#include "games/coloringbook/canvas/AdvancedPageConfig.h"

namespace games::coloringbook {

// An advanced page that keeps its outline and region pictures once loaded; each page source says
// where they load from.
class CachedPicturesPageConfig : public AdvancedPageConfig {
public:
    const std::shared_ptr<platform::Texture2D>& OutlineTexture() const override { return outlineTexture_; }
    void SetOutlineTexture(std::shared_ptr<platform::Texture2D> texture) override { outlineTexture_ = std::move(texture); }
    const std::shared_ptr<platform::Texture2D>& RegionTexture() const override { return regionTexture_; }
    void SetRegionTexture(std::shared_ptr<platform::Texture2D> texture) override { regionTexture_ = std::move(texture); }

private:
    std::shared_ptr<platform::Texture2D> outlineTexture_;
    std::shared_ptr<platform::Texture2D> regionTexture_;
};

}  // namespace games::coloringbook
