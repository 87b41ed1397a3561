#pragma once

#include <memory>

#include "bundles/ResourceAsset.h"
#include "games/coloringbook/canvas/AdvancedPageConfig.h"

namespace bundles {
class IBundleManager;
}

namespace games::coloringbook {

// A page of a pack: its icon, outline and region pictures in the pack's content bundle, loaded on
// demand through the bundle manager last given to GetIconTexture and kept until Dispose.
class ColoringBookPageConfig : public AdvancedPageConfig {
public:
    bundles::ResourceAsset _iconTextureAsset;
    bundles::ResourceAsset _outlineTextureAsset;
    bundles::ResourceAsset _regionTextureAsset;
    float _iconAspectRatio = 4.0f / 3.0f;

    const bundles::ResourceAsset& IconTextureAsset() const { return _iconTextureAsset; }
    const bundles::ResourceAsset& OutlineTextureAsset() const { return _outlineTextureAsset; }
    const bundles::ResourceAsset& RegionTextureAsset() const { return _regionTextureAsset; }
    float IconAspectRatio() const { return _iconAspectRatio; }
    void SetIconAspectRatio(float ratio) { _iconAspectRatio = ratio; }

    // Keeps the bundle manager for the page's other pictures, then gives the icon.
    platform::Task<std::shared_ptr<platform::Texture2D>> GetIconTexture(bundles::IBundleManager& bundleManager);
    platform::Task<std::shared_ptr<platform::Texture2D>> GetOutlineTexture() override;
    platform::Task<std::shared_ptr<platform::Texture2D>> GetRegionTexture() override;
    const std::shared_ptr<platform::Texture2D>& IconTexture() const { return iconTexture_; }
    const std::shared_ptr<platform::Texture2D>& OutlineTexture() const override { return outlineTexture_; }
    void SetOutlineTexture(std::shared_ptr<platform::Texture2D> texture) override { outlineTexture_ = std::move(texture); }
    const std::shared_ptr<platform::Texture2D>& RegionTexture() const override { return regionTexture_; }
    void SetRegionTexture(std::shared_ptr<platform::Texture2D> texture) override { regionTexture_ = std::move(texture); }

    // Drops the three cached pictures; the kept bundle manager stays.
    void Dispose();
    // The outline's size, else the start picture's, else the region picture's, else (1, 1).
    glm::vec2 GetSize(const logger::TbLogger& logger) const override;

private:
    // The cached picture, or the record's picture loaded into the cache.
    platform::Task<std::shared_ptr<platform::Texture2D>> Load(const bundles::ResourceAsset& record,
                                                              std::shared_ptr<platform::Texture2D>& cache);

    std::shared_ptr<platform::Texture2D> iconTexture_;
    std::shared_ptr<platform::Texture2D> outlineTexture_;
    std::shared_ptr<platform::Texture2D> regionTexture_;
    bundles::IBundleManager* bundleManager_ = nullptr;
};

}  // namespace games::coloringbook
