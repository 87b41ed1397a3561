/*
 * Small helpers that put together the game's UI. The two child makers create an object and return
 * its RectTransform, which AddPicture and AddLabel then fill; AddButton works on the object itself
 * and comes after the picture.
 */
#include "games/giftaroo/GiftarooWidgets.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::giftaroo {

platform::RectTransform& AnchoredChild(platform::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    platform::RectTransform& rect = parent.AddChild(std::move(name)).AddRectTransform();
    // Both anchors are the same point, so the parent's size adds nothing and the size delta is the
    // child's real size.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return rect;
}

platform::RectTransform& StretchedChild(platform::GameObject& parent, std::string name) {
    platform::RectTransform& rect = parent.AddChild(std::move(name)).AddRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // With the anchors in opposite corners, zero offsets leave no margin, and the child follows
    // its parent when that is resized.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return rect;
}

platform::Image& AddPicture(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> sprite) {
    auto& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    return image;
}

platform::Text& AddLabel(platform::RectTransform& rect, int fontSize, platform::Color color) {
    auto& text = rect.GetGameObject().AddComponent<platform::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = platform::TextAnchor::MiddleCenter;
    // The text takes no part in hit tests, so a label lying over a button does not swallow its
    // clicks.
    text.raycastTarget = false;
    return text;
}

platform::Button& AddButton(platform::GameObject& object, std::function<void()> action) {
    auto& button = object.AddComponent<platform::Button>();
    // Looked up once, here: an Image added to the object later would not become the target.
    button.targetGraphic = object.GetComponent<platform::Graphic>();
    if (action) button.OnClick().AddListener(std::move(action));
    return button;
}

}  // namespace games::giftaroo
