#pragma once

#include "platform/ui/RawImage.h"

namespace uiframework {

class RawImageExtensions {
public:
    RawImageExtensions() = delete;

    // Keeps the element's height h and makes its width h × texture width ÷ texture height; nothing
    // without a texture.
    static void SetWidthBasedOnAspectRatio(platform::RawImage& rawImage);
};

}  // namespace uiframework
