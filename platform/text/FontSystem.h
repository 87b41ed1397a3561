#pragma once

#include <memory>

#include "platform/text/Font.h"

namespace platform {

// The engine's fonts: the default font, which a text without a font of its own is drawn with. Without
// one such a text draws nothing; the start-up that fails to set it says why.
class FontSystem {
public:
    const std::shared_ptr<Font>& DefaultFont() const { return defaultFont_; }
    void SetDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }

private:
    std::shared_ptr<Font> defaultFont_;
};

}  // namespace platform
