#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bundles/ResourceAsset.h"
#include "games/coloringbook/ColoringBookPageConfig.h"
#include "platform/math/Color.h"

namespace games::coloringbook {

// One pack: its id (also the key of its name in "ColoringBookPacksNames"), the tint of its button,
// its icon and its pages in card order.
class ColoringBookPagesList {
public:
    std::string uniqueId;
    platform::Color packColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<bundles::ResourceAsset> iconTextureAsset;  // none: the pack has no icon
    std::vector<std::shared_ptr<ColoringBookPageConfig>> pageConfig;

    const std::string& UniqueId() const { return uniqueId; }
    platform::Color PackColor() const { return packColor; }
    const std::vector<std::shared_ptr<ColoringBookPageConfig>>& PageConfig() const { return pageConfig; }
    int Length() const { return static_cast<int>(pageConfig.size()); }
    // The icon record's bundle name, or "" without a record.
    std::string GetAssetName() const;

    // The icon, cached after the first load that gives one; none without a record or a reference.
    platform::Task<std::shared_ptr<platform::Texture2D>> GetIconTexture(bundles::IBundleManager& bundleManager);

private:
    std::shared_ptr<platform::Texture2D> iconTexture_;
};

}  // namespace games::coloringbook
