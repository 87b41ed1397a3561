/*
 * Fetches the piano's assets under one owner name and draws the rounded rectangle sprite in
 * memory. The three loaders pass the address on to RecipeContent with kOwner, while Rounded fills
 * a texture pixel by pixel and wraps it in a sprite.
 */
#include "games/piano/PianoContent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gamesframework/utilities/RecipeContent.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"

namespace games::piano {

std::shared_ptr<platform::Sprite> PianoContent::Sprite(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

std::shared_ptr<platform::AudioClip> PianoContent::Clip(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::TextAsset> PianoContent::Text(const std::string& address) {
    return gamesframework::RecipeContent::Text(address, kOwner);
}

std::shared_ptr<platform::Sprite> PianoContent::Rounded(float radius, float shade) {
    constexpr int kSide = 64;
    constexpr float kHalf = kSide / 2.0f;
    auto texture = std::make_shared<platform::Texture2D>("PianoRounded", kSide, kSide);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // How far the pixel's centre lies outside the inner rectangle, against the radius.
            const glm::vec2 beyond(std::max(std::abs(column + 0.5f - kHalf) - (kHalf - radius), 0.0f),
                                   std::max(std::abs(row + 0.5f - kHalf) - (kHalf - radius), 0.0f));
            // The edge of a corner fades over one pixel. With radius 12, pixel (0, 0) lies 11.5
            // beyond on both axes, 16.26 in all, and gets 0; pixel (3, 3) lies 12.02 away and gets
            // 0.48; pixel (32, 0) lies 11.5 away and gets 1.
            const float coverage = std::clamp(radius + 0.5f - std::hypot(beyond.x, beyond.y), 0.0f, 1.0f);
            texture->SetPixel(column, row, {shade, shade, shade, coverage});
        }
    }
    return platform::Sprite::Create(std::move(texture));
}

}  // namespace games::piano
