#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::linavo {

// The game's fixed pictures and sounds, read from the embedded content by address while a recipe
// builds; a missing one gives null and one warning, so the scene still builds.
struct LinavoContent {
    static constexpr const char* kOwner = "Linavo";

    static std::shared_ptr<platform::AudioClip> Sound(const std::string& address);
    // For the interface: the whole picture.
    static std::shared_ptr<platform::Sprite> Picture(const std::string& address);
    // For the world: the whole picture with its longer side `longSide` world units.
    static std::shared_ptr<platform::Sprite> WorldPicture(const std::string& address, float longSide);
    // A square of one colour, `side` world units, for boxes and panels.
    static std::shared_ptr<platform::Sprite> Plain(const platform::Color& color, float side = 1.0f);
};

// Where a UI child sits in its parent: pinned at `anchor` (0..1 on both axes), moved by `offset`,
// `size` canvas units; a stretched box fills the parent.
struct UiBox {
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.0f};
    glm::vec2 size{100.0f};
    bool stretch = false;

    static UiBox Fill() { return {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, true}; }
};

platform::RectTransform& PlaceChild(platform::GameObject& parent, const std::string& name, const UiBox& box);
// An image of the picture keeping its aspect; it takes no pointer unless it becomes a button.
platform::Image& ShowPicture(platform::GameObject& object, std::shared_ptr<platform::Sprite> sprite);
platform::Text& ShowText(platform::GameObject& object, int fontSize, const platform::Color& color);
// A button over the object's image.
platform::Button& MakePressable(platform::GameObject& object);

}  // namespace games::linavo
