/*
 * Ties one pack to the bundle manager that can load its icon, so a grid cell can ask for the
 * picture without knowing where it is stored. The pack is shared and caches the icon itself;
 * nothing is cached here.
 */
#pragma once

#include <memory>

#include "bundles/IBundleManager.h"
#include "games/coloringbook/ColoringBookPagesList.h"
#include "gamesframework/grids/IGridCellData.h"
#include "platform/di/Factory.h"

namespace games::coloringbook {

// What a pack cell shows: one pack, whose icon comes through the bundle manager.
class ColoringBookPackCellData : public gamesframework::IGridCellData {
public:
    using Factory = platform::Factory<std::shared_ptr<ColoringBookPackCellData>, std::shared_ptr<coloringbook::ColoringBookPagesList>>;

    ColoringBookPackCellData(std::shared_ptr<coloringbook::ColoringBookPagesList> pagesList, bundles::IBundleManager& bundleManager)
        : pagesList_(std::move(pagesList)), bundleManager_(bundleManager) {}

    const std::shared_ptr<coloringbook::ColoringBookPagesList>& ColoringBookPagesList() const { return pagesList_; }
    // Despite the name, this gives the pack's icon; the pack must not be null.
    platform::Task<std::shared_ptr<platform::Texture2D>> GetSpriteOutline() { return pagesList_->GetIconTexture(bundleManager_); }

private:
    std::shared_ptr<coloringbook::ColoringBookPagesList> pagesList_;
    bundles::IBundleManager& bundleManager_;
};

}  // namespace games::coloringbook
