/*
 * Loads a pack's icon on request and remembers it, treating an asset that is not a texture as no
 * icon.
 */
#include "games/coloringbook/ColoringBookPagesList.h"

#include "platform/assets/Texture2D.h"

namespace games::coloringbook {

std::string ColoringBookPagesList::GetAssetName() const { return iconTextureAsset ? iconTextureAsset->Info().AssetBundleName() : ""; }

platform::Task<std::shared_ptr<platform::Texture2D>> ColoringBookPagesList::GetIconTexture(bundles::IBundleManager& bundleManager) {
    if (iconTexture_ || !iconTextureAsset) co_return iconTexture_;
    // This copy keeps the record alive across the wait even if the public field is replaced.
    const std::shared_ptr<bundles::ResourceAsset> record = iconTextureAsset;
    std::shared_ptr<platform::Texture2D> texture;
    try {
        texture = co_await record->Asset<platform::Texture2D>(bundleManager);
    } catch (const bundles::InvalidAssetCastError&) {
        co_return nullptr;
    }
    // A null result is not remembered, so a later call loads again.
    if (texture) iconTexture_ = texture;
    co_return texture;
}

}  // namespace games::coloringbook
