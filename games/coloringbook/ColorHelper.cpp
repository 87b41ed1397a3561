/*
 * Turns one palette text into what a tool paints with. A "#" anywhere sends it down the colour
 * path, where pairs of hexadecimal digits become channels from 0 to 1; other texts are looked up
 * among the pattern sprites. Neither path fails outright: what cannot be resolved paints opaque
 * white.
 */
#include "games/coloringbook/ColorHelper.h"

#include <cctype>
#include <optional>

#include "platform/assets/Sprite.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {
namespace {

// Two hexadecimal digits, white space around them allowed.
std::optional<int> HexByte(std::string_view text) {
    size_t from = 0;
    size_t to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) --to;
    if (to == from) return std::nullopt;
    int value = 0;
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Each digit shifts the earlier ones up by sixteen: "A7" gives 10, then 10 * 16 + 7 = 167.
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

}  // namespace

// The effect is built with the entry's own text in all three cases, an unmatched name included.
// Null slots in the pattern list are skipped.
std::shared_ptr<ToolRenderEffect> ColorHelper::ParseToolEffectProperty(const std::string& property) const {
    if (property.find('#') != std::string::npos) return std::make_shared<ToolRenderEffect>(property, ParseColor(property));
    for (const std::shared_ptr<platform::Sprite>& pattern : patternsSprite) {
        if (pattern && pattern->Name() == property) return std::make_shared<ToolRenderEffect>(property, pattern);
    }
    return std::make_shared<ToolRenderEffect>(property, platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

platform::Color ColorHelper::ParseColor(const std::string& hexColor) {
    std::string digits;
    for (char c : hexColor) {
        if (c != '#') digits.push_back(c);
    }
    const auto channel = [&digits](size_t at) {
        // The length test comes first because substr throws when it starts past the end; a short
        // text such as "#FFF" has no green pair and ends as white.
        return digits.size() >= at + 2 ? HexByte(std::string_view(digits).substr(at, 2)) : std::nullopt;
    };
    const std::optional<int> red = channel(0);
    const std::optional<int> green = channel(2);
    const std::optional<int> blue = channel(4);
    // "#FF8000" has six digits, so alpha is 255 and the result is (1, 0.502, 0, 1).
    const std::optional<int> alpha = digits.size() == 8 ? channel(6) : std::optional<int>(255);
    if (!red || !green || !blue || !alpha) {
        platform::EngineLog::Warning("ColorHelper: '" + hexColor + "' is no colour; it paints white");
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return {*red / 255.0f, *green / 255.0f, *blue / 255.0f, *alpha / 255.0f};
}

}  // namespace games::coloringbook
