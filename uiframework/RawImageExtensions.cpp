/*
 * Fits an element's width to the proportions of its texture.
 */
#include "uiframework/RawImageExtensions.h"

#include "platform/ui/RectTransform.h"

namespace uiframework {

void RawImageExtensions::SetWidthBasedOnAspectRatio(platform::RawImage& rawImage) {
    if (!rawImage.texture) return;
    platform::RectTransform& rect = rawImage.GetRectTransform();
    const float height = rect.Size().y;
    // Both sizes become floats before the division so the fraction survives: 1920 × 1080 at height
    // 90 gives width 160.
    const float aspect = static_cast<float>(rawImage.texture->Width()) / static_cast<float>(rawImage.texture->Height());
    rect.SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, height * aspect);
}

}  // namespace uiframework
