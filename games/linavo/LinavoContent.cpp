/*
 * Builds the sprites, sounds and UI parts from which the game's scenes are put together. The
 * loaders fetch content under the game's owner name, and two of them compute a pixel density so
 * that a sprite gets a wanted world size. The UI helpers add to an object in steps: place it, give
 * it a picture or text, then make it pressable.
 */
#include "games/linavo/LinavoContent.h"

#include <algorithm>
#include <utility>

#include "gamesframework/utilities/RecipeContent.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::linavo {

std::shared_ptr<platform::AudioClip> LinavoContent::Sound(const std::string& address) {
    return gamesframework::RecipeContent::Clip(address, kOwner);
}

std::shared_ptr<platform::Sprite> LinavoContent::Picture(const std::string& address) {
    return gamesframework::RecipeContent::Sprite(address, kOwner);
}

std::shared_ptr<platform::Sprite> LinavoContent::WorldPicture(const std::string& address, float longSide) {
    std::shared_ptr<platform::Texture2D> texture = gamesframework::RecipeContent::Texture(address, kOwner);
    if (!texture) return nullptr;
    // The longer side sets the scale: a 1024 by 512 texture with longSide 4 gives 1024 / 4 = 256
    // pixels per unit, so the sprite is 4 by 2 units. longSide must be above zero.
    const float pixelsPerUnit = static_cast<float>(std::max(texture->Width(), texture->Height())) / longSide;
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<platform::Sprite> LinavoContent::Plain(const platform::Color& color, float side) {
    constexpr int kPixels = 2;
    auto texture = std::make_shared<platform::Texture2D>("LinavoPlain", kPixels, kPixels);
    // One index walks both axes: with two pixels a side, i = 1 is (1, 0), i = 2 is (0, 1) and i =
    // 3 is (1, 1).
    for (int i = 0; i < kPixels * kPixels; ++i) texture->SetPixel(i % kPixels, i / kPixels, color);
    // Two pixels have to span side units, so side 4 gives 0.5 pixels per unit.
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, static_cast<float>(kPixels) / side);
}

platform::RectTransform& PlaceChild(platform::GameObject& parent, const std::string& name, const UiBox& box) {
    platform::RectTransform& rect = parent.AddChild(name).AddRectTransform();
    // A stretched box anchors to the parent's opposite corners, and the zero offsets below keep
    // its edges on the parent's. A pinned box has both anchors at one point, which makes the size
    // delta its actual size.
    rect.SetAnchorMin(box.stretch ? glm::vec2(0.0f) : box.anchor);
    rect.SetAnchorMax(box.stretch ? glm::vec2(1.0f) : box.anchor);
    if (box.stretch) {
        rect.SetOffsetMin(glm::vec2(0.0f));
        rect.SetOffsetMax(glm::vec2(0.0f));
    } else {
        rect.SetSizeDelta(box.size);
        rect.SetAnchoredPosition(box.offset);
    }
    return rect;
}

platform::Image& ShowPicture(platform::GameObject& object, std::shared_ptr<platform::Sprite> sprite) {
    auto& image = object.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    // With no sprite there is no aspect to keep, so the image fills its box.
    image.preserveAspect = image.sprite != nullptr;
    image.raycastTarget = false;
    return image;
}

platform::Text& ShowText(platform::GameObject& object, int fontSize, const platform::Color& color) {
    auto& text = object.AddComponent<platform::Text>();
    text.raycastTarget = false;
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.color = color;
    text.fontSize = fontSize;
    return text;
}

platform::Button& MakePressable(platform::GameObject& object) {
    auto& button = object.AddComponent<platform::Button>();
    // The image must be on the object already, so call ShowPicture first; otherwise the button
    // gets no target graphic here.
    if (auto* image = object.GetComponent<platform::Image>()) {
        image->raycastTarget = true;
        button.targetGraphic = image;
    }
    return button;
}

}  // namespace games::linavo
