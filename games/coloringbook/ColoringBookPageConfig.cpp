/*
 * Loads a page's three pictures on first request and keeps them. GetIconTexture has to run first,
 * because it stores the bundle manager that the outline and region loads use through the shared
 * Load.
 */
#include "games/coloringbook/ColoringBookPageConfig.h"

#include <stdexcept>

#include "logger/TbLogger.h"
#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

glm::vec2 SizeOf(const platform::Texture2D& texture) { return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}; }

}  // namespace

platform::Task<std::shared_ptr<platform::Texture2D>> ColoringBookPageConfig::GetIconTexture(bundles::IBundleManager& bundleManager) {
    bundleManager_ = &bundleManager;
    co_return co_await Load(_iconTextureAsset, iconTexture_);
}

platform::Task<std::shared_ptr<platform::Texture2D>> ColoringBookPageConfig::GetOutlineTexture() {
    co_return co_await Load(_outlineTextureAsset, outlineTexture_);
}

platform::Task<std::shared_ptr<platform::Texture2D>> ColoringBookPageConfig::GetRegionTexture() {
    co_return co_await Load(_regionTextureAsset, regionTexture_);
}

void ColoringBookPageConfig::Dispose() {
    iconTexture_ = nullptr;
    outlineTexture_ = nullptr;
    regionTexture_ = nullptr;
}

// Looks only at pictures already held and does not start a load, so the result can change once a
// picture arrives; (1, 1) avoids a zero size.
glm::vec2 ColoringBookPageConfig::GetSize(const logger::TbLogger& logger) const {
    if (outlineTexture_) return SizeOf(*outlineTexture_);
    if (StartImageTexture()) return SizeOf(*StartImageTexture());
    if (regionTexture_) return SizeOf(*regionTexture_);
    logger.LogDebug("One of Outline, StartImage or Region picture must be set.");
    return {1.0f, 1.0f};
}

// Both references point into the page, so the page has to stay alive until the task ends.
platform::Task<std::shared_ptr<platform::Texture2D>> ColoringBookPageConfig::Load(const bundles::ResourceAsset& record,
                                                                                  std::shared_ptr<platform::Texture2D>& cache) {
    // Checked before the manager, so a picture given through a setter is returned even when no
    // manager is kept.
    if (cache) co_return cache;
    if (!bundleManager_)
        throw std::logic_error("ColoringBookPageConfig '" + UniqueId() + "': no bundle manager; GetIconTexture comes first");
    std::shared_ptr<platform::Texture2D> texture;
    try {
        texture = co_await record.Asset<platform::Texture2D>(*bundleManager_);
    } catch (const bundles::InvalidAssetCastError&) {
        // Not a picture: no picture.
    }
    // A null result leaves the cache empty, and the next request tries again.
    cache = std::move(texture);
    co_return cache;
}

}  // namespace games::coloringbook
