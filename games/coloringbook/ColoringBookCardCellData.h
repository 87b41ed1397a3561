#pragma once

#include <filesystem>
#include <memory>

#include "bundles/IBundleManager.h"
#include "games/coloringbook/ColoringBookPageConfig.h"
#include "gamesframework/grids/IGridCellData.h"
#include "platform/di/Factory.h"

namespace games::coloringbook {

// What a card cell shows: one page, its icon through the bundle manager and its painted thumbnail.
class ColoringBookCardCellData : public gamesframework::IGridCellData {
public:
    using Factory = platform::Factory<std::shared_ptr<ColoringBookCardCellData>, std::shared_ptr<coloringbook::ColoringBookPageConfig>>;

    ColoringBookCardCellData(std::shared_ptr<coloringbook::ColoringBookPageConfig> pageConfig, bundles::IBundleManager& bundleManager)
        : pageConfig_(std::move(pageConfig)), bundleManager_(bundleManager) {}

    const std::shared_ptr<coloringbook::ColoringBookPageConfig>& ColoringBookPageConfig() const { return pageConfig_; }
    platform::Task<std::shared_ptr<platform::Texture2D>> GetSpriteOutline() { return pageConfig_->GetIconTexture(bundleManager_); }
    const std::shared_ptr<platform::Texture2D>& SpriteOutline() const { return pageConfig_->IconTexture(); }
    // Persistent data, "icons" (made when missing), the page's id + ".png".
    std::filesystem::path IconSavePath() const;

private:
    std::shared_ptr<coloringbook::ColoringBookPageConfig> pageConfig_;
    bundles::IBundleManager& bundleManager_;
};

}  // namespace games::coloringbook
