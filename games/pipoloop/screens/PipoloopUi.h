#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {

// The game's screens are laid out in regions: each element covers the part of its parent between
// two corners given as fractions of the parent (0, 0 bottom left; 1, 1 top right).
platform::RectTransform& Region(platform::GameObject& parent, std::string name, glm::vec2 from, glm::vec2 to);
// A picture keeping its proportions inside the region.
platform::Image& Picture(platform::RectTransform& region, std::shared_ptr<platform::Sprite> sprite);
platform::Image& Panel(platform::RectTransform& region, platform::Color color);
// Centred text with a dark edge, readable over any picture.
platform::Text& Label(platform::RectTransform& region, int fontSize, platform::Color color);
// A button over the region's own picture.
platform::Button& MakeButton(platform::RectTransform& region);
// Lays the region's children out in cells of `cell` canvas units, `count` to a row or column
// (`constraint`), centred.
void MakeGrid(platform::RectTransform& region, glm::vec2 cell, glm::vec2 spacing, platform::GridLayoutGroup::Constraint constraint,
              int count);

}  // namespace games::pipoloop
