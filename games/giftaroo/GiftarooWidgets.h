#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform

namespace games::giftaroo {

// A UI child pinned at `anchor` of its parent (0..1 on both axes), `size` canvas units, shifted by `offset`.
platform::RectTransform& AnchoredChild(platform::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// A UI child covering its parent.
platform::RectTransform& StretchedChild(platform::GameObject& parent, std::string name);
platform::Image& AddPicture(platform::RectTransform& rect, std::shared_ptr<platform::Sprite> sprite);
platform::Text& AddLabel(platform::RectTransform& rect, int fontSize, platform::Color color);
// A button over the object's picture that calls the action, when one is given.
platform::Button& AddButton(platform::GameObject& object, std::function<void()> action);

}  // namespace games::giftaroo
