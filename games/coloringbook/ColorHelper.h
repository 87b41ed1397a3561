#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ToolRenderEffect.h"
#include "platform/core/Component.h"

namespace games::coloringbook {

// Turns palette entries into colours and patterns.
class ColorHelper : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::Sprite>> patternsSprite;

    // A text with "#" is a colour: the "#"s removed, characters 1-2, 3-4 and 5-6 are red, green and
    // blue, 7-8 alpha when exactly eight remain. Any other text names the first pattern picture of
    // that exact name; with none it is opaque white and no pattern.
    std::shared_ptr<ToolRenderEffect> ParseToolEffectProperty(const std::string& property) const;
    // The colour rule alone, on any text; a text that is no colour gives opaque white with a warning.
    static platform::Color ParseColor(const std::string& hexColor);
};

}  // namespace games::coloringbook
