/*
 * Loads a page's pictures from the built-in content by their paths. The outline and region are
 * loaded on first request and kept through the base class's setters, so later requests and GetSize
 * use the stored textures.
 */
#include "games/coloringbook/ColoringPageConfig.h"

#include "games/coloringbook/ColoringBookContent.h"
#include "logger/TbLogger.h"
#include "platform/assets/Texture2D.h"
#include "platform/util/StringFormat.h"

namespace games::coloringbook {
namespace {

glm::vec2 SizeOf(const platform::Texture2D& texture) { return {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}; }

}  // namespace

std::shared_ptr<platform::Sprite> ColoringPageConfig::Icon() const { return ColoringBookContent::Sprite(IconPath); }

platform::Task<std::shared_ptr<platform::Texture2D>> ColoringPageConfig::GetOutlineTexture() {
    if (!OutlineTexture()) SetOutlineTexture(ColoringBookContent::Texture(outlinePath));
    co_return OutlineTexture();
}

// Like the outline, it is loaded only while none is stored; a texture set beforehand is returned
// as it is.
platform::Task<std::shared_ptr<platform::Texture2D>> ColoringPageConfig::GetRegionTexture() {
    if (!RegionTexture()) SetRegionTexture(ColoringBookContent::Texture(RegionPath));
    co_return RegionTexture();
}

// Looks only at textures already stored and starts no loading, so the answer can change once a
// picture arrives.
glm::vec2 ColoringPageConfig::GetSize(const logger::TbLogger& logger) const {
    if (OutlineTexture()) return SizeOf(*OutlineTexture());
    if (StartImageTexture()) return SizeOf(*StartImageTexture());
    if (RegionTexture()) return SizeOf(*RegionTexture());
    logger.LogInfo(platform::Format("[{0}]: one of Outline, StartImage or Region picture must be set", UniqueId()));
    return {1.0f, 1.0f};
}

}  // namespace games::coloringbook
